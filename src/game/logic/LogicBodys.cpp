/*
 * Steps the bodies of a level and decides how they are born, die and change places with the
 * player. Frame goes through a copy of Logic::BODYS and sends each listed body to BodyFrame while
 * it has health, or to KillBody once it has none. Most removals end in DeleteBody, which gives up
 * the clip, the physics body and the list entry together. Logic::PLAYER points at a body that is
 * also in the list, so code that replaces the player has to change both. Physics bodies are mostly
 * made late, at a body's first BodyFrame, from the position and start velocity stored in it.
 */
#include "game/logic/LogicBodys.h"

#include <algorithm>
#include <cmath>

#include "engine/Trace.h"
#include "game/Weapon.h"
#include "game/bodys/BodyMaker.h"
#include "game/fzx/Fzx.h"
#include "game/logic/GameHooks.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicMap.h"
#include "game/logic/LogicPlayer.h"
#include "game/logic/LogicPopUp.h"
#include "shell/PlayerData.h"
#include "shell/Rnd.h"
#include "world/Map.h"
#include "world/MapSettings.h"

namespace game {
namespace {

bool Contains(const Rectangle& r, double x, double y) {
  // The right and bottom edges are outside, so a point on a shared edge belongs to one rectangle
  // only.
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

bool Intersects(const Rectangle& a, const Rectangle& b) {
  // Rectangles that merely touch do not intersect.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool HasFrame(const Body& b, const std::string& kind) {
  return b.frames && std::find(b.frames->begin(), b.frames->end(), kind) != b.frames->end();
}

// Returns a reference, so iterators taken from it stay comparable within a caller; without a hero
// list it is one shared empty vector.
const std::vector<std::string>& Team() {
  static const std::vector<std::string> none;
  return PlayerData::GAME_quickheroes ? *PlayerData::GAME_quickheroes : none;
}

void RemoveFromList(const BodyPtr& body) {
  auto& list = Logic::BODYS;
  auto it = std::find(list.begin(), list.end(), body);
  if (it != list.end()) list.erase(it);
}

}  // namespace

bool LogicBodys::Listed(const BodyPtr& body) {
  return std::find(Logic::BODYS.begin(), Logic::BODYS.end(), body) != Logic::BODYS.end();
}

// During Frame a body added at either end is not in the pass's copy, so its first step comes in
// the next frame.
void LogicBodys::AddFront(const BodyPtr& body) {
  Logic::BODYS.insert(Logic::BODYS.begin(), body);
}

void LogicBodys::AddBack(const BodyPtr& body) {
  Logic::BODYS.push_back(body);
}

// The ai flag keeps the player out of the count, since CreatePlayer clears it.
bool LogicBodys::IsEnemy(const Body& b) {
  return b.team > TEAM_NEUTRAL && b.health > 0 && b.ai;
}

// Only a body at rest on solid ground may be skipped; one in the air goes on until it lands,
// wherever the camera is. The physics bounds catch a large body whose centre is outside the live
// zone while part of it is still inside.
bool LogicBodys::Stepped(const Body& b) {
  if (b.live || !b.land_solid || !b.mb_buttom) return true;
  if (Contains(Logic::live_rec, b.x, b.y)) return true;
  return b.fzx && Intersects(Fzx::Bounds(b.fzx), Logic::live_rec);
}

void LogicBodys::Frame() {
  ENEMIES = 0;
  // The copy holds shared pointers, so bodies can be added or removed during the pass without
  // upsetting the loop or freeing the body being stepped.
  const std::vector<BodyPtr> snapshot = Logic::BODYS;
  for (const BodyPtr& body : snapshot) {
    // An earlier body in this pass may have removed this one.
    if (!Listed(body)) continue;
    // Counted before the zone test, so enemies far from the camera still hold back a kill-all win.
    if (IsEnemy(*body)) ++ENEMIES;
    if (Stepped(*body)) {
      if (body->health > 0)
        BodyFrame(body);
      else
        KillBody(body);
    } else if (body->mc) {
      // Off screen a body gives up only its clip. It keeps its physics body, and DrawBody makes a
      // new clip when it is stepped again.
      DeleteBodySprite(body);
    }
  }
  // ENEMIES is partial during the pass; readers that need a finished count use this one.
  LAST_E = ENEMIES;
}

void LogicBodys::FollowPhysics(const BodyPtr& body) {
  if (body->fzx) {
    const cpVect p = cpBodyGetPosition(body->fzx);
    body->x = p.x;
    body->y = p.y;
    // Without fzx_ar the body keeps its own rotation, whatever the physics angle is.
    if (body->fzx_ar) body->rotation = cpBodyGetAngle(body->fzx);
  }
  LogicMap::GetBodyMapBits(*body);
}

// One frame of a living body: hooks and behaviour first, then stun and fire, then movement,
// drawing and the map's limits. Health lost here does not kill at once; KillBody follows on the
// next pass, except below the kill line.
void LogicBodys::BodyFrame(const BodyPtr& body) {
  Body& b = *body;
  if (!b.fzx) Fzx::CreateBody(body);
  if (!b.fn_onframe.empty())
    GameHooks::Call(GameHooks::bodyHook, "bodyHook", BodyHookKind::frame, body, nullptr);
  // Wakes each body stepped while the warning stands; Logic::RegFrame takes the warning back
  // within a second.
  if (WarningOther) b.active = true;

  if (body == Logic::PLAYER) {
    if (b.fzx && !cpBodyIsSleeping(b.fzx)) GameHooks::Call(GameHooks::moveFx, "moveFx", body);
    // A rager trades health for score, one point for each health, so 200 health last at most 200
    // frames and pay up to 200 points.
    if (b.rager) {
      b.health -= 1;
      Logic::score(1);
      LogicPlayer::UpdateHealthUi();
      ++LogicPlayer::RageTime;
    }
  }

  if (b.ai && !b.machine && b.iq > 0 && (b.shokproof || b.body_in_shok < 1))
    GameHooks::Call(GameHooks::behaviour, "behaviour", body);

  // Runs after the behaviour step, which is skipped while the stun lasts, and releases the buttons
  // so that nothing stays pressed. Stars appear when the count reaches a multiple of 20: a stun of
  // 45 shows them at 40, 20 and 0.
  if (b.ai && !b.shokproof && b.body_in_shok > 0) {
    --b.body_in_shok;
    GameHooks::Call(GameHooks::stopMove, "stopMove", body);
    b.fireButtonDown = b.jumpButtonDown = false;
    if (b.body_in_shok % 20 == 0)
      GameHooks::Call(GameHooks::showFx, "showFx", std::string("shokstars"),
                      b.x - b.width / 2 + b.width * shell::Rnd(), b.y - b.height);
  }

  // Each burning frame costs one health and one frame of fire. The shared seed decides about
  // flames, so all burning bodies flicker in the same frames. For a fireproof body with 100 left
  // and a seed of 0.5, the count goes to 99 and then to 94.
  if (b.body_in_fire > 0) {
    if (Logic::seed > 0.4 && b.fzx) {
      const Rectangle r = Fzx::Bounds(b.fzx);
      const double fx = r.x + r.width * shell::Rnd(), fy = r.y + r.height * shell::Rnd();
      GameHooks::Call(GameHooks::showFx, "showFx", std::string("fireend"), fx, fy);
      if (Logic::seed > 0.9) GameHooks::Call(GameHooks::showFx, "showFx", std::string("#SPARK_"), b.x, b.y);
    }
    b.health -= 1;
    b.body_in_fire -= 1;
    if (body == Logic::PLAYER) LogicPlayer::UpdateHealthUi();
    // A fireproof body's fire dies down faster, but never below out.
    if (b.fireproof)
      b.body_in_fire = std::max(0, static_cast<int32_t>(std::trunc(b.body_in_fire - Logic::seed * 10)));
    if (!b.fn_onfire.empty())
      GameHooks::Call(GameHooks::bodyHook, "bodyHook", BodyHookKind::fire, body, nullptr);
  }

  // Tested by hand instead of through Call because a missing mover needs a fallback: the body then
  // just follows its physics.
  if (GameHooks::mover)
    GameHooks::mover(body);
  else {
    GameHooks::NotSet("mover");
    FollowPhysics(body);
  }
  if (!Listed(body)) return;  // its own movement or hook removed it
  DrawBody(body);

  if (b.x < Logic::bound_minX || b.x > Logic::bound_maxX) {
    // The body is set back on the wall and loses its sideways speed but keeps its fall. The
    // physics body has to be moved too, or the next read of its position would undo the
    // correction.
    b.x = b.x < Logic::bound_minX ? Logic::bound_minX : Logic::bound_maxX;
    if (b.fzx) {
      Fzx::SetPosition(b.fzx, b.x, cpBodyGetPosition(b.fzx).y);
      Fzx::SetVelocity(b.fzx, 0, cpBodyGetVelocity(b.fzx).y);
    }
  }
  // Above the ceiling the body is not pushed back; it only loses its upward input.
  if (b.y < Logic::bound_maxY) b.jumpButtonDown = b.move_up = false;

  // A player who presses up within a machine's width and height boards it. The machine takes the
  // player's team and becomes the player, and the hero's body goes without the penalty of
  // DeletePlayer. A rager, or a player already in a machine, cannot board.
  const BodyPtr player = Logic::PLAYER;
  if (b.machine && player && player != body && !player->rager && !player->machine && player->move_up &&
      std::fabs(player->x - b.x) < b.width && std::fabs(player->y - b.y) < b.height) {
    b.team = player->team;
    DeleteBody(player);
    Logic::PLAYER = body;
  }

  // Kills whatever health is left, so a fall below the map is final.
  if (b.y > Logic::bound_minY) KillBody(body);
}

BodyPtr LogicBodys::CreateBody(const std::string& name, double x, double y, bool active) {
  BodyPtr b = BodyMaker::GetBody(name);
  b->x = x;
  b->y = y;
  b->active = active;
  // A body with any iq is driven by the behaviour hook; one with none stays passive.
  if (b->iq > 0) b->ai = true;
  AddFront(b);
  return b;
}

void LogicBodys::ReadMapBodys(const std::vector<world::eB>& placements) {
  // Each body goes to the front, so the list ends up in the reverse order of the placements.
  for (const world::eB& p : placements) CreateBody(p.name, p.x, p.y);
}

void LogicBodys::DeleteBodySprite(const BodyPtr& body) {
  if (!body) return;
  // The hook runs while mc is still set, so it can find the clip; the pointer is dropped
  // afterwards even if the hook is missing.
  if (body->mc) GameHooks::Call(GameHooks::deleteBodySprite, "deleteBodySprite", body);
  body->mc = nullptr;
}

void LogicBodys::DeleteBody(const BodyPtr& body) {
  if (!body) return;
  DeleteBodySprite(body);
  Fzx::RemoveBody(*body);
  // The list entry goes last, since it may be what keeps the body alive. A caller that uses the
  // body afterwards needs its own shared pointer.
  RemoveFromList(body);
}

void LogicBodys::DeletePlayer(bool penalty) {
  BodyPtr player = Logic::PLAYER;
  if (!player) return;
  // A lost player costs a tenth of its price, 25 points for a price of 250, and restarts the
  // survival clock. Nothing is charged after a win or while a window is open.
  if (penalty && Logic::active) {
    Logic::score(-(player->price / 10));
    Logic::WINTIME_CURRENT = 0;
  }
  DeleteBody(player);
  Logic::PLAYER = nullptr;
}

// Ends a body's life: the death hook and effects run while it is still listed and has its
// position, then come the reward, the body it leaves behind and the removal.
void LogicBodys::KillBody(const BodyPtr& body) {
  Body& b = *body;
  if (!b.fn_ondeath.empty())
    GameHooks::Call(GameHooks::bodyHook, "bodyHook", BodyHookKind::death, body, nullptr);
  GameHooks::Call(GameHooks::deathFx, "deathFx", body);
  GameHooks::Call(GameHooks::deathSound, "deathSound", body);
  // A body that fell below the map can still have health here.
  b.health = 0;

  if (b.team > TEAM_NEUTRAL) {
    GameHooks::Call(GameHooks::addCoin, "addCoin", b.x, b.y, b.price);
    if (b.boss && Logic::PLAYER) {
      LogicPlayer::CoinHealth();
      GameHooks::Call(GameHooks::sound, "sound", std::string("chekpoint"), Logic::PLAYER->x, Logic::PLAYER->y,
                      0.5);
      // A boss pays a fifth of its price on top of the coin: 100 points for a price of 500.
      Logic::score(b.price * 0.2);
    }
  }
  if (!b.dead_body.empty()) CreateBody(b.dead_body, b.x, b.y);

  if (body == Logic::PLAYER) {
    // With points in hand and a rage body named, the player turns into that body instead of dying.
    // Below the kill line this is refused, because the new body would start there and be killed at
    // once.
    if (Logic::SCOREREAL > 0 && !b.ragebody.empty() && b.y < Logic::bound_minY) {
      RageBody();
    } else {
      DeletePlayer(true);
      // Outside play no line is shown and no successor is arranged.
      if (Logic::active) {
        const int n = static_cast<int>(std::floor(shell::Rnd() * 6));
        LogicPopUp::AddPopUp(
            "youdead" + std::to_string(n),
            [] {
              // A window closed during the line may have brought the next player already.
              if (!Logic::PLAYER) CreatePlayer();
            },
            "D");
      }
      LogicPlayer::UpdateHealthUi();
    }
  } else {
    DeleteBody(body);
  }
  if (Logic::GAME_KILLEMALL) Logic::score(0);
}

// Builds the neutral, freely turning body that takes the dead one's place, with its size, mass and
// effects. Call it before the dead body's physics is removed, or the new one starts without its
// velocity. Some shapes and callbacks are swapped for others, so "sqrkin" becomes "rec" and
// "hitter" becomes "heavy".
BodyPtr LogicBodys::MakeDeathScreen(const BodyPtr& dead) {
  auto c = std::make_shared<Body>();
  c->x = dead->x;
  c->y = dead->y;
  c->rotation = dead->rotation;
  c->width = dead->width;
  c->height = dead->height;
  c->frame_wide = dead->frame_wide;
  c->frame_hight = dead->frame_hight;
  c->frame_scale = dead->frame_scale;
  c->fzx_callback = dead->fzx_callback == "hitter" ? "heavy" : dead->fzx_callback;
  c->ai = false;
  c->iq = 0;
  c->fps = 1;
  c->team = TEAM_NEUTRAL;
  c->sprite = dead->sprite + "_stand";
  c->frame_CSN = true;
  c->shokproof = c->fireproof = false;
  c->fzx_ar = true;
  c->fzx_csvector = dead->fzx_csvector;
  c->fzx_shape = dead->fzx_shape == "sqrkin" ? "rec" : dead->fzx_shape == "cirkin" ? "cir" : dead->fzx_shape;
  if (dead->fzx) {
    const cpVect v = cpBodyGetVelocity(dead->fzx);
    c->fzx_velStart = Point{v.x, v.y};
  }
  c->health = 100 + static_cast<int32_t>(std::trunc(shell::Rnd() * 100));
  c->fx_hit = dead->fx_hit;
  c->fx_on_death = dead->fx_on_death;
  c->mass = dead->mass;
  c->additional = std::make_shared<AdditionalBodyData>();
  AddBack(c);
  return c;
}

// Turns a cell into a loose body centred on it: cell 10, 5 gives 168, 88. The tile's hardness
// becomes the body's health. The cell itself is left as it is, so the caller has to clear it.
BodyPtr LogicBodys::MakeFallingBlock(const world::MapBitPtr& cell) {
  if (!cell) return nullptr;
  auto b = std::make_shared<Body>();
  b->x = cell->x * 16.0 + 8;
  b->y = cell->y * 16.0 + 8;
  b->width = b->height = 16;
  b->frame_wide = b->frame_hight = 8;
  b->team = TEAM_NEUTRAL;
  b->ai = false;
  b->sprite = cell->bit->name + "_" + std::to_string(cell->mask);
  b->frame_CSN = true;
  b->fps = 1;
  b->shokproof = b->fireproof = true;
  b->fzx_shape = "rec";
  b->fx_hit = b->fx_on_death = cell->bit->fx_on_hit;
  b->health = cell->bit->hardness;
  b->mass = 5;
  b->fzx_ar = true;
  b->fzx_callback = "heavy";
  b->frame_scale = 1;
  b->additional = std::make_shared<AdditionalBodyData>();
  AddBack(b);
  // Physics and clip are made at once here instead of waiting for the body's first frame.
  Fzx::CreateBody(b);
  GameHooks::Call(GameHooks::drawBody, "drawBody", b);
  return b;
}

// Swaps the player for its rage body on the spot, after breaking the cells around it that have a
// hardness above 0.
void LogicBodys::RageBody(bool death) {
  BodyPtr player = Logic::PLAYER;
  if (!player) return;
  for (const world::MapBitPtr& cell : world::Map::GetNineGrid(player->x, player->y))
    if (cell && cell->bit->hardness > 0) Logic::DestroyMapBit(cell);
  LogicPopUp::AddPopUp("ragebody", {}, "F");

  // Position, speed, facing and trigger are copied out first, because DeletePlayer removes the
  // physics body they come from.
  const double x = player->x, y = player->y;
  std::optional<Point> velocity;
  if (player->fzx) {
    const cpVect v = cpBodyGetVelocity(player->fzx);
    velocity = Point{v.x, v.y};
  }
  const int facing = player->frame_scale;
  const std::string fury = player->ragebody;
  const bool fire = player->fireButtonDown;
  DeletePlayer(true);

  BodyPtr nb = BodyMaker::GetBody(fury);
  nb->x = x;
  nb->y = y;
  nb->frame_scale = facing;
  // Only with this flag does BodyFrame drain the body's health for points.
  nb->rager = death;
  nb->fzx_velStart = velocity;
  LogicPlayer::maxHealth = nb->health;
  nb->team = TEAM_PLAYER;
  nb->fireButtonDown = fire;
  if (!nb->additional) nb->additional = std::make_shared<AdditionalBodyData>();
  // Tells CreatePlayer not to leave this body behind as an empty machine, though its name may be
  // missing from the hero list.
  nb->additional->delAfterSwitch = true;
  AddFront(nb);
  Logic::PLAYER = nb;

  GameHooks::Call(GameHooks::sound, "sound", std::string("chekpoint"), x, y, 0.5);
  GameHooks::Call(GameHooks::ray, "ray", x, y, Logic::live_rec.height, std::string("deathray"),
                  std::string("zeusredpoint"));
  LogicPlayer::UpdateHealthUi();
}

// Brings in the next player body. With switch_ it takes over place, speed, input, fire and share
// of health from the old one; otherwise it starts fresh at the map's player point. With next it
// first moves on in the hero list.
void LogicBodys::CreatePlayer(bool switch_, bool next, bool first) {
  // After a death the same hero comes back unless SWITCH_AFTER_DEATH is set; a first start can
  // still move on.
  if (!switch_ && next && !PlayerData::SWITCH_AFTER_DEATH) next = first;
  // Leaves before anything is touched, so a player that exists outside play stays.
  if (!Logic::active) return;

  double fraction = 1;
  int32_t burn = 0;
  double x = world::MapSettings::POINT_PLAYER.x, y = world::MapSettings::POINT_PLAYER.y;
  int facing = 1;
  bool up = false, down = false, left = false, right = false, jump = false, fire = false;
  std::optional<Point> velocity;

  const std::vector<std::string>& team = Team();
  BodyPtr old = Logic::PLAYER;
  // A player whose name is not in the hero list is taken to be a boarded machine, except for a
  // rage body marked delAfterSwitch.
  if (old && !(old->additional && old->additional->delAfterSwitch) && switch_ &&
      std::find(team.begin(), team.end(), old->name) == team.end()) {
    // Leaving a boarded machine: it stays behind, neutral, and the hero comes out above it.
    BodyPtr machine = BodyMaker::GetBody(old->name);
    machine->x = old->x;
    machine->y = old->y;
    machine->health = old->health;
    machine->frame_scale = old->frame_scale;
    if (old->fzx) {
      const cpVect v = cpBodyGetVelocity(old->fzx);
      machine->fzx_velStart = Point{v.x, v.y};
    }
    machine->team = TEAM_NEUTRAL;
    AddFront(machine);
    // The switch below reads its start point from the old body, so this shift is what lifts the
    // hero above the machine.
    old->y -= machine->height;
  }
  if (old) {
    if (switch_) {
      // Health is carried as a share: at 0.5 a new hero with 75 health starts with 37.
      fraction = LogicPlayer::currHealth;
      x = old->x;
      y = old->y;
      burn = old->body_in_fire;
      facing = old->frame_scale;
      up = old->move_up;
      down = old->move_down;
      left = old->move_left;
      right = old->move_rigth;
      jump = old->jumpButtonDown;
      fire = old->fireButtonDown;
      if (old->fzx) {
        const cpVect v = cpBodyGetVelocity(old->fzx);
        velocity = Point{v.x, v.y};
      }
    }
    // Must follow the copying above, since it removes the physics body; a change of hero costs no
    // points.
    DeletePlayer(false);
  }

  if (next && !team.empty()) {
    auto it = std::find(team.begin(), team.end(), PlayerData::GAME_currentBody);
    // The list is a ring: after the last hero, or with a name it does not hold, the first one is
    // next.
    PlayerData::GAME_currentBody = it == team.end() || it + 1 == team.end() ? team.front() : *(it + 1);
  }

  BodyPtr nb = BodyMaker::GetBody(PlayerData::GAME_currentBody);
  nb->body_in_fire = burn;
  nb->ai = false;
  nb->team = TEAM_PLAYER;
  // The full value is kept before the share is applied, so the health bar is measured against the
  // hero's own maximum.
  LogicPlayer::maxHealth = nb->health;
  nb->health = static_cast<int32_t>(std::trunc(nb->health * fraction));
  nb->x = x;
  nb->y = y;
  nb->frame_scale = facing;
  nb->move_up = up;
  nb->move_down = down;
  nb->move_left = left;
  nb->move_rigth = right;
  nb->jumpButtonDown = jump;
  nb->fireButtonDown = fire;
  // Keeps Stepped true for the player even outside the live zone.
  nb->live = true;
  nb->rager = false;
  nb->fzx_velStart = velocity;
  Logic::PLAYER = nb;
  if (GameHooks::setFocus) GameHooks::setFocus(nb);
  AddFront(nb);

  LogicPlayer::UpdateHealthUi();
  GameHooks::Call(GameHooks::weaponField, "weaponField", std::string());
  auto place = std::find(team.begin(), team.end(), PlayerData::GAME_currentBody);
  // A hero missing from the list gives a place equal to the list's length.
  GameHooks::Call(GameHooks::heroStrip, "heroStrip", static_cast<int>(place - team.begin()));
  GameHooks::Call(GameHooks::birthFx, "birthFx", nb);
  if (nb->canfly && nb->model != "hoverbike") {
    nb->jetpacktime = 0;
    GameHooks::Call(GameHooks::jetBar, "jetBar", true, 0.0);
  } else {
    GameHooks::Call(GameHooks::jetBar, "jetBar", false, 0.0);
  }
}

// Gives the player the named weapon, or a random bonus one of the kind already held when no name
// is passed. An unknown name is traced and leaves the old weapon and ammo in place.
void LogicBodys::SetNewWeapon(const std::optional<std::string>& name) {
  const BodyPtr& player = Logic::PLAYER;
  if (!player) return;
  std::string chosen;
  if (name) {
    chosen = *name;
  } else {
    const auto& list = player->weapon_is_gun ? bonusGuns : bonusMelee;
    // The cap keeps a seed of 1 inside the list. With four entries a seed of 0.6 gives 2.4, so
    // index 2. The list needs at least one entry.
    const auto i = std::min(list.size() - 1, static_cast<size_t>(list.size() * Logic::seed));
    chosen = list[i];
  }
  WeaponPtr w = Weapon::GetWeapon(chosen);
  if (!w) {
    engine::Trace("[SETWEAPON " + chosen + " DNE]");
    return;
  }
  player->weapon = w;
  player->weapon_ammo = w->ammo;
  GameHooks::Call(GameHooks::weaponField, "weaponField", std::to_string(w->ammo));
}

void LogicBodys::Kick(const BodyPtr& body) {
  if (!body || !body->mc) return;
  // Stops DrawBody from choosing another frame until the animation reports that it is done.
  body->freeFrames = false;
  body->frame = "kick";
  DeleteBodySprite(body);
  // The callback holds a weak pointer, so a body removed during its kick is not kept alive by the
  // animation.
  std::weak_ptr<Body> weak = body;
  GameHooks::Call(GameHooks::kickAnimation, "kickAnimation", body, std::function<void()>([weak] {
                    if (BodyPtr b = weak.lock()) b->freeFrames = true;
                  }));
}

// Picks the frame in order of strength: in the air "up" or "down", then the ducking forms, then
// "stick" while hanging, and "stand" for whatever the body has no frame for. The clip is rebuilt
// only when the name changes and is otherwise just placed.
void LogicBodys::DrawBody(const BodyPtr& body) {
  Body& b = *body;
  if (b.freeFrames) {
    if (!b.land_ladder && !b.land_solid && !b.land_hang)
      b.frame = b.fzx && cpBodyGetVelocity(b.fzx).y < 0 ? "up" : "down";
    const bool lowCeiling = !LogicMap::EasyNullBit(b.x, b.y - 16);
    // Under a low ceiling the body ducks without the key. Both duck frames must exist, so that it
    // does not duck standing and straighten up when it runs.
    if ((lowCeiling || (b.move_down && b.land_solid && !b.land_ladder)) && HasFrame(b, "duckrun") &&
        HasFrame(b, "duckstand")) {
      if (b.frame == "run" || b.frame == "duckrun") b.frame = "duckrun";
      if (b.frame == "stand" || b.frame == "duckstand") b.frame = "duckstand";
    }
    if (b.land_hang) b.frame = "stick";
    if (!HasFrame(b, b.frame)) b.frame = "stand";
    if (!b.mc) {
      GameHooks::Call(GameHooks::drawBody, "drawBody", body);
      b.last_frame = b.frame;
    } else if (b.frame != b.last_frame) {
      DeleteBodySprite(body);
      GameHooks::Call(GameHooks::drawBody, "drawBody", body);
      b.last_frame = b.frame;
    }
  }
  // Facing and position are updated even while a kick holds the frame.
  if (b.fzx) Fzx::Face(b.fzx, b.frame_scale);
  if (b.mc) GameHooks::Call(GameHooks::placeBody, "placeBody", body);
}

void LogicBodys::Reset() {
  // The bodies themselves are dropped by Logic::Reset, which owns the list.
  WarningOther = false;
  ENEMIES = LAST_E = 0;
}

}  // namespace game
