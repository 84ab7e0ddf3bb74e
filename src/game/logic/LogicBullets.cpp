/*
 * Turns a weapon name into its effect and carries the resulting bullets from frame to frame.
 * Special weapons go to a hook, kicks strike at once, and the rest put bullets into
 * Logic::BULLETS. The frame pass ages, moves and hit-tests that list; a hit or a spent life ends
 * in RemoveBullet, which may fire a follow-up that appends to the same list. During the pass a
 * removal only marks the bullet, so indexes stay valid, and marked bullets are erased together at
 * the end.
 */
#include "game/logic/LogicBullets.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <set>

#include "engine/Trace.h"
#include "game/fzx/Fzx.h"
#include "game/logic/GameHooks.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBodys.h"
#include "game/logic/LogicMap.h"
#include "game/logic/LogicPlayer.h"
#include "shell/Rnd.h"
#include "world/Bits.h"
#include "world/Map.h"

namespace game {
namespace {

// Multiply degrees by it for radians, divide radians by it for degrees. Weapon angles and headings
// are in degrees, while Force::angle and body rotation are in radians.
constexpr double kDeg = std::numbers::pi / 180;

// Names already traced as unknown, so a weapon asked for on every shot writes one line until
// Reset.
std::set<std::string, std::less<>>& NotedNames() {
  static std::set<std::string, std::less<>> noted;
  return noted;
}

// The left and top edges count, the right and bottom do not: in {0, 0, 10, 10} a point at x = 0 is
// inside and one at x = 10 is outside.
bool Inside(const Rectangle& r, double x, double y) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

void Fx(const std::string& cue, double x, double y) {
  if (!cue.empty()) GameHooks::Call(GameHooks::showFx, "showFx", cue, x, y);
}

void EndFx(const Bullet& b) {
  Fx(b.weapon->fx_bullet_hit, b.x, b.y);
}

bool SolidCell(const world::MapBitPtr& c) {
  return c && c->bit && c->bit->solid;
}

// What the hit test found first under a point: a solid cell or a game body.
struct Hit {
  world::MapBitPtr cell;
  BodyPtr body;
  bool decided = false;
};

// Chipmunk calls this for each shape found and offers no early stop, so `decided` makes the first
// match final.
void HitQuery(cpShape* shape, cpVect, cpFloat, cpVect, void* data) {
  Hit& hit = *static_cast<Hit*>(data);
  if (hit.decided) return;
  const FzxLink* link = Fzx::Link(cpShapeGetBody(shape));
  if (!link) return;
  if (world::MapBitPtr cell = link->cell.lock()) {
    if (SolidCell(cell)) {
      hit.cell = std::move(cell);
      hit.decided = true;
    }
    // A cell that is not solid leaves the search open for the shapes that follow.
    return;
  }
  if (BodyPtr body = link->owner.lock()) {
    hit.body = std::move(body);
    hit.decided = true;
  }
}

}  // namespace

// Members initialise in declared order, so force must be declared before weapon: it reads w->speed
// before w is moved from. The body therefore asks weapon, not w.
Bullet::Bullet(std::shared_ptr<Weapon> w, double x_, double y_, double headingDeg, int32_t sx_, int32_t life)
    : x(x_), y(y_), force(headingDeg, w ? w->speed : 0), weapon(std::move(w)), sx(sx_) {
  power = weapon ? weapon->power : 0;
  falling = weapon && weapon->falling;
  lifeTime = life > 0 ? life : 120;
}

WeaponPtr LogicBullets::Find(const std::string& name) {
  WeaponPtr w = Weapon::GetWeapon(name);
  if (!w && NotedNames().insert(name).second) engine::Trace("[WEAPON DNE " + name + "]");
  return w;
}

void LogicBullets::Reset() {
  NotedNames().clear();
  inPass_ = false;
}

void LogicBullets::Install() {
  GameHooks::bulletsFrame = [] { BulletsFrame(); };
  // The angle arrives in radians and the constructor wants degrees. Being live, the spark is not
  // dropped when it leaves the live zone.
  GameHooks::blowSpark = [](double x, double y, double angle) {
    WeaponPtr w = Find("blowSpark");
    if (!w) return;
    auto b = std::make_shared<Bullet>(w, x, y, angle / kDeg, 1, w->life_time);
    b->live = true;
    b->team = TEAM_CIVILIAN;
    Logic::BULLETS.push_back(std::move(b));
  };
}

void LogicBullets::Shoot(const std::string& wname, double xIn, double yIn, int wayside, double wayrotation,
                         int team, const BodyPtr& shooter, bool stricktangle, int lifetime, bool live,
                         bool fxs) {
  const WeaponPtr w = Find(wname);
  if (!w) return;
  double x = std::trunc(xIn), y = std::trunc(yIn);
  if (!w->quiet) LogicBodys::WarningOther = true;
  if (!w->shell.empty()) {
    const double sx = x - 10 * shell::Rnd() * wayside;
    GameHooks::Call(GameHooks::throwParticle, "throwParticle", "#CHP_" + w->shell, sx, y,
                    wayside >= 0 ? 0.0 : 180.0, 5.0);
  }
  // Without an explicit turn, a shooter with a weapon rotor aims by its own rotation, and the shot
  // starts at its fire point instead of the given x and y. At rotation 0 that is firePointX to the
  // right with no vertical shift.
  if (wayrotation == 0 && shooter && shooter->weapon_rotor) {
    const double r = shooter->rotation;
    wayrotation = r / kDeg;
    x = shooter->x + shooter->firePointX * std::cos(r);
    y = shooter->y + shooter->firePointY * std::sin(r);
  }

  if (w->type == "special") {
    if (shooter) GameHooks::Call(GameHooks::specialShoot, "specialShoot", w->name, shooter, nullptr);
  } else if (w->type == "kick") {
    if (shooter) LogicBodys::Kick(shooter);
    // The cell is looked up 5 pixels ahead on the facing side. A solid one with hardness above 0
    // breaks at one strike, whatever its damage so far.
    world::MapBitPtr cell = world::Map::GetChekMapBit(x + 5 * wayside, y);
    if (SolidCell(cell) && cell->bit->hardness > 0) {
      Fx("blow_laser_tiny", x + 5 * wayside, y);
      GameHooks::Call(GameHooks::bitHitSound, "bitHitSound", cell);
      Logic::DestroyMapBit(cell);
    }
    for (const BodyPtr& body : Fzx::GameBodysInRect({x - 5, y - 5, 10, 10})) {
      if (body->team == team) continue;
      Fx("blow_laser_tiny", body->x, body->y);
      const int32_t before = body->health;
      // A body off the ground takes triple: power 4 costs 4 standing and 12 in the air.
      body->health -= body->land_solid ? w->power : 3 * w->power;
      // A kill is the strike that takes the health from above 0 to 0 or below, once.
      if (body->ai && body->team > TEAM_NEUTRAL && before > 0 && body->health <= 0) ++LogicPlayer::Kills;
      body->active = true;
      body->body_in_fire += w->inflaming;
      body->body_in_shok += w->inShok;
      // Y grows downward, so -90 degrees is straight up. With a weapon angle of 20 the push goes
      // to -50 degrees facing right and -130 facing left, up and away from the striker.
      if (!body->kinetickproof)
        Fzx::ApplyImpulse(body->fzx, 3.0 * w->speed, (-90 + wayside * 2 * w->angle) * kDeg);
    }
    if (!w->fx_shoot.empty())
      GameHooks::Call(GameHooks::showFxTurned, "showFxTurned", w->fx_shoot, x, y, 0.0, wayside);
  } else if (w->bps > 0) {
    // A roundgun spreads its bullets over the circle: 8 of them stand 45 degrees apart. Otherwise
    // only the random spread separates them.
    const double step = w->roundgun ? 360.0 / w->bps : 0;
    Bullet* last = nullptr;
    for (int i = 0; i < w->bps; ++i) {
      double heading;
      // A strict angle ignores facing and spread. Otherwise, with angle 10, range 6 and a draw of
      // 0.5, the heading is -10 facing right and 190 facing left: both tilt upward by 10.
      if (stricktangle)
        heading = wayrotation;
      else if (wayside >= 0)
        heading = -w->angle + w->angle_range / 2 - w->angle_range * shell::Rnd() + step * i + wayrotation;
      else
        heading =
            180 + step * i + w->angle + w->angle_range / 2 - w->angle_range * shell::Rnd() + wayrotation;
      ++w->shootcount;
      if (w->barrels > 1 && w->shootcount % 2 == 0) x -= w->barrels_wide * wayside;
      auto b = std::make_shared<Bullet>(w, x, y, heading, wayside, lifetime != 0 ? lifetime : w->life_time);
      b->team = team;
      b->live = live;
      b->force.power *= 0.8 + 0.2 * shell::Rnd();
      // GetTarget skips the bullet's own team, so the team must be set before this.
      if (w->settarget) GetTarget(*b);
      if (w->angle_curve != 0) b->force.angle_adder = -w->angle_curve + 2 * w->angle_curve * shell::Rnd();
      // Stays valid after the move below, because the list then owns the bullet.
      last = b.get();
      Logic::BULLETS.push_back(std::move(b));
    }
    // One muzzle effect serves the whole volley, placed and turned by its last bullet.
    if (fxs && last && !w->fx_shoot.empty())
      GameHooks::Call(GameHooks::showFxTurned, "showFxTurned", w->fx_shoot, last->x, last->y,
                      last->force.DeegreAngle(), 1);
  }
  if (fxs && !w->smodel.empty()) GameHooks::Call(GameHooks::shotSound, "shotSound", w->smodel, x, y);
}

BulletPtr LogicBullets::CustomShoot(const std::string& wname, double heading, double x, double y, int life,
                                    int team, bool live) {
  const WeaponPtr w = Find(wname);
  if (!w) return nullptr;
  auto b = std::make_shared<Bullet>(w, x, y, heading, 1, life);
  b->team = team;
  b->live = live;
  // Aiming goes by the weapon's type here, while Shoot goes by its settarget flag.
  if (w->type == "guntarget") GetTarget(*b);
  Logic::BULLETS.push_back(b);
  if (!w->smodel.empty()) GameHooks::Call(GameHooks::shotSound, "shotSound", w->smodel, x, y);
  return b;
}

void LogicBullets::GetTarget(Bullet& b) {
  int best = INT_MAX;
  const BodyPtr* found = nullptr;
  for (const BodyPtr& body : Logic::BODYS) {
    if (body->team == b.team || !Inside(Logic::live_rec, body->x, body->y)) continue;
    const double d = std::hypot(body->x - b.x, body->y - b.y);
    if (d < best) {
      // The best distance is kept in whole pixels: after a body at 50.9, one at 50.4 does not
      // replace it but one at 49.9 does. The cap keeps the cast within int.
      best = static_cast<int>(std::min(d, double(INT_MAX - 1)));
      found = &body;
    }
  }
  if (found)
    b.target = Point{(*found)->x, (*found)->y};
  else
    b.target.reset();
}

void LogicBullets::BulletsFrame() {
  auto& list = Logic::BULLETS;
  const size_t count = list.size();
  inPass_ = true;
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    const BulletPtr& ref = list[i];
    if (ref->removed) continue;
    // The list may reallocate when a follow-up adds bullets, which would leave `ref` dangling, so
    // use this copy from here on.
    const BulletPtr bullet = ref;  // stays alive through its follow-up
    Bullet& b = *bullet;
    // Checked before counting down, so a bullet with life 1 still moves once and ends on the next
    // pass.
    if (b.lifeTime <= 0) {
      EndFx(b);
      RemoveBullet(bullet);
      continue;
    }
    --b.lifeTime;
    // Leaving the live zone plays no hit effect, but RemoveBullet still runs the follow-up.
    if (!b.live && !Inside(Logic::live_rec, b.x, b.y)) {
      RemoveBullet(bullet);
      continue;
    }
    BulletMove(b);
    // A timebomb passes through hits and ends only by its life or by leaving the live zone.
    if (!b.weapon->timebomb) BulletHitTest(bullet);
  }
  inPass_ = false;
  list.erase(std::remove_if(list.begin(), list.end(), [](const BulletPtr& b) { return b->removed; }),
             list.end());
}

void LogicBullets::BulletMove(Bullet& b) {
  const Weapon& w = *b.weapon;
  // The clip and physics body are made on the first move, so a bullet removed before it has
  // neither.
  if (!b.moved) {
    b.moved = true;
    GameHooks::Call(GameHooks::drawBullet, "drawBullet", b);
    if (w.fzx) Fzx::CreateBullet(b);
  }
  Fx(w.fx_fly, b.x, b.y);
  if (b.fzx) {
    const cpVect p = cpBodyGetPosition(b.fzx);
    b.x = p.x;
    b.y = p.y;
  } else {
    // Homing adds a pull of length power toward the target to the current step and keeps only the
    // new angle. A step of (10, 0) with power 10 and the target straight below sums to (10, 10),
    // so it turns to 45 degrees.
    if (b.target) {
      const double a = std::atan2(b.target->y - b.y, b.target->x - b.x);
      const double vx = b.force.x(), vy = b.force.y();
      b.force.angle = std::atan2(std::sin(a) * b.force.power + vy, std::cos(a) * b.force.power + vx);
    }
    // Gravity acts only in open cells; inside a solid one the bullet stops.
    if (b.falling) {
      if (LogicMap::EasyNullBit(b.x, b.y))
        b.force = Force::AirMove(b.force);
      else
        b.force.power = 0;
    }
    b.x += b.force.x();
    b.y += b.force.y();
  }
  GameHooks::Call(GameHooks::placeBullet, "placeBullet", b);
}

bool LogicBullets::BulletHitTest(const BulletPtr& bullet) {
  Bullet& b = *bullet;
  world::MapBitPtr cell;
  BodyPtr body;
  if (!FirstUnder(b.x, b.y, cell, body)) return false;
  if (cell) {
    BulletHitMapBit(b, cell);
    RemoveBullet(bullet);
    return true;
  }
  // With no cell found, body is set. Its shape under the point is not enough: it must be alive, of
  // another team, in the live zone and hold the point within its box, or the bullet flies on.
  if (body->health > 0 && body->team != b.team && Inside(Logic::live_rec, body->x, body->y) &&
      std::fabs(b.x - body->x) <= body->width / 2 && std::fabs(b.y - body->y) <= body->height / 2) {
    BulletHitBody(b, body);
    if (body == Logic::PLAYER) LogicPlayer::UpdateHealthUi();
    RemoveBullet(bullet);
    return true;
  }
  return false;
}

bool LogicBullets::FirstUnder(double x, double y, world::MapBitPtr& cell, BodyPtr& body) {
  if (!Fzx::World()) return false;
  Hit hit;
  cpSpacePointQuery(Fzx::World(), cpv(Fzx::Safe(x), Fzx::Safe(y)), 0, CP_SHAPE_FILTER_ALL, HitQuery, &hit);
  cell = std::move(hit.cell);
  body = std::move(hit.body);
  return hit.decided;
}

// The caller must check that health is above 0, as BulletHitTest does, or a further hit on a dead
// body counts another kill. The hook runs before the health drops.
void LogicBullets::BulletHitBody(Bullet& b, const BodyPtr& body) {
  const Weapon& w = *b.weapon;
  if (!body->fn_onhit.empty()) GameHooks::Call(GameHooks::bodyHook, "bodyHook", BodyHookKind::hit, body, &b);
  GameHooks::Call(GameHooks::bodyHitSound, "bodyHitSound", body);
  body->active = true;
  GameHooks::Call(GameHooks::bulletHitBodyFx, "bulletHitBodyFx", b, body);
  EndFx(b);
  body->body_in_shok += w.inShok;
  body->body_in_fire += w.inflaming;
  body->health -= static_cast<int32_t>(b.power);
  if (b.team == TEAM_PLAYER && body->ai && body->team > TEAM_NEUTRAL && body->health <= 0)
    ++LogicPlayer::Kills;
  if (!body->kinetickproof && w.kinetik != 0) {
    body->land_solid = false;
    Fzx::ApplyImpulse(body->fzx, w.kinetik, b.force.angle);
  }
}

void LogicBullets::BulletHitMapBit(Bullet& b, const world::MapBitPtr& cell) {
  EndFx(b);
  GameHooks::Call(GameHooks::bulletHitCellFx, "bulletHitCellFx", b, cell);
  GameHooks::Call(GameHooks::bitHitSound, "bitHitSound", cell);
  if (cell->bit->hardness > 0) {
    cell->damage += static_cast<int32_t>(b.power);
    // Damage must exceed hardness: at hardness 10 and power 5, the second hit leaves the cell and
    // the third breaks it.
    if (cell->damage > cell->bit->hardness) Logic::DestroyMapBit(cell);
  }
}

void LogicBullets::RemoveBullet(const BulletPtr& bullet) {
  Bullet& b = *bullet;
  if (b.removed) return;
  // Set before the follow-up runs, so a nested call for the same bullet returns at once.
  b.removed = true;
  if (b.mc || b.moved) GameHooks::Call(GameHooks::deleteBullet, "deleteBullet", b);
  b.mc = nullptr;
  Fzx::RemoveBullet(b);
  b.target.reset();
  if (!b.weapon->next.empty()) NextShoot(b);
  // Inside the pass, erasing would shift the indexes, so BulletsFrame does it afterwards.
  if (!inPass_) {
    auto& list = Logic::BULLETS;
    auto it = std::find(list.begin(), list.end(), bullet);
    if (it != list.end()) list.erase(it);
  }
}

void LogicBullets::NextShoot(Bullet& b) {
  const std::string& next = b.weapon->next;
  if (next == "#ricochet") {
    // The new bullet starts one step back, flies the opposite way and inherits the remaining life,
    // so a chain of ricochets runs out.
    if (b.lifeTime > 5) {
      const double vx = b.force.x(), vy = b.force.y();
      CustomShoot(b.weapon->name, std::atan2(-vy, -vx) / kDeg, b.x - vx, b.y - vy, b.lifeTime, b.team);
    }
  } else if (next == "#boom") {
    Logic::Blow(b.x, b.y, b.weapon->power, b.weapon->range);
  } else if (next[0] == '#') {
  } else if (next[0] == '$') {
    Shoot(next.substr(1), std::trunc(b.x), std::trunc(b.y), b.sx, b.force.DeegreAngle(), b.team);
  } else {
    // A known weapon that is not special does nothing here; it needs the '$' prefix to be fired.
    const WeaponPtr w = Weapon::GetWeapon(next);
    if (!w || w->type == "special")
      GameHooks::Call(GameHooks::specialShoot, "specialShoot", next, BodyPtr(), &b);
  }
}

}  // namespace game
