/*
 * Reads a body's state back from physics once a frame, lets the mover chosen by its model change
 * velocity or position, and last fires its weapon. Contacts are refreshed before the movers
 * because Walk decides by the land flags whether a body runs, climbs, jumps, flies or holds on.
 * Walk's steps share these flags: a jump clears them, so the later steps of the same frame see the
 * body in the air.
 */
#include "game/logic/Mover.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "engine/Display.h"
#include "game/Weapon.h"
#include "game/fzx/Fzx.h"
#include "game/logic/GameHooks.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBullets.h"
#include "game/logic/LogicMap.h"
#include "game/logic/LogicPlayer.h"
#include "shell/Rnd.h"
#include "world/Map.h"

namespace game {
namespace {

cpVect Velocity(const Body& b) {
  return cpBodyGetVelocity(b.fzx);
}

void SetVelocity(Body& b, double vx, double vy) {
  Fzx::SetVelocity(b.fzx, vx, vy);
}

bool Solid(double x, double y) {
  return !LogicMap::EasyNullBit(x, y);
}

// Right wins when both directions are held, as in Walk, where frame_scale is set for right last.
int FacingOf(const Body& b) {
  if (b.move_rigth) return 1;
  if (b.move_left) return -1;
  return b.frame_scale;
}

void ShowFlyTime(const Body& b) {
  GameHooks::Call(GameHooks::jetBar, "jetBar", true, b.jetpacktime / 100.0);
}

}  // namespace

void Mover::Install() {
  GameHooks::mover = [](const BodyPtr& b) { Frame(b); };
}

void Mover::MoveEnd(Body& b) {
  b.move_up = b.move_down = b.move_left = b.move_rigth = false;
}

void Mover::Frame(const BodyPtr& body) {
  Body& b = *body;
  b.frame = "stand";
  if (!b.fzx) return;
  if (b.fzx_ar && b.mc) {
    b.mc->rotation = static_cast<float>(cpBodyGetAngle(b.fzx));
    b.rotation = b.mc->rotation;
  }
  const cpVect p = cpBodyGetPosition(b.fzx);
  b.x = p.x;
  b.y = p.y;
  if (b.fzx_ar && !b.mc) b.rotation = cpBodyGetAngle(b.fzx);
  LogicMap::GetBodyMapBits(b);
  if (!b.land_solid) Fzx::Ambience(b);
  if (b.iq > 0 && !b.dismove) MoveControll(body);
  if (b.fzx && b.fireButtonDown && b.weapon_shoot < Logic::TIME && b.weapon) Fire(body);
}

// weapon_shoot is the frame until which the weapon rests: a shot at TIME 100 with reload 5 sets
// 105, and Frame fires again from 106.
void Mover::Fire(const BodyPtr& body) {
  Body& b = *body;
  const WeaponPtr w = b.weapon;  // the shot may hand the body another weapon
  LogicBullets::Shoot(w->name, b.x + b.firePointX * b.frame_scale, b.y + b.firePointY, b.frame_scale, 0,
                      b.team, body);
  if (body == Logic::PLAYER) {
    ++LogicPlayer::Shoots;
    // Only a weapon other than the body's own weapon_name uses ammo; after the last round the own
    // weapon returns and the field is emptied.
    if (b.weapon && b.weapon->name != b.weapon_name) {
      --b.weapon_ammo;
      if (b.weapon_ammo < 1) {
        b.weapon = Weapon::GetWeapon(b.weapon_name);
        GameHooks::Call(GameHooks::weaponField, "weaponField", std::string());
      } else {
        GameHooks::Call(GameHooks::weaponField, "weaponField", std::to_string(b.weapon_ammo));
      }
    }
  }
  b.weapon_shoot = Logic::TIME + w->reload;
}

void Mover::MoveControll(const BodyPtr& body) {
  Body& b = *body;
  if (!b.fzx) return;
  if (b.model == "hoverbike")
    HoverMover::HoverMove(b);
  else if (b.model == "flymine" || b.model == "elevator" || b.model == "rotor")
    return;
  else if (b.model == "drone")
    DroneMove{b};
  else
    Walk(body);
}

void Mover::Walk(const BodyPtr& body) {
  Body& b = *body;
  const double g = Fzx::g.y;
  const bool grounded = b.land_solid || b.land_ladder;
  const bool side = b.move_left || b.move_rigth;

  // 1. Run and air control
  if (side) {
    // From rest, full power takes about 20 frames on the ground and 100 in the air; a step past 1
    // is cut back on the next frame.
    if (b.move_power < 1)
      b.move_power += grounded ? 0.05 : 0.01;
    else
      b.move_power = 1;
    if (b.move_left) b.frame_scale = -1;
    if (b.move_rigth) b.frame_scale = 1;
    const cpVect v = Velocity(b);
    if (grounded) {
      SetVelocity(b, b.speed * b.frame_scale * 60 * b.move_power, v.y);
      b.frame = "run";
    } else if (std::fabs(v.x) < b.speed * 50) {
      // In the air the push stops once |v.x| reaches speed x 50, so a faster body keeps its speed.
      SetVelocity(b, v.x + b.speed * b.frame_scale * 1.5, v.y);
    }
  } else {
    if (grounded) {
      const cpVect v = Velocity(b);
      SetVelocity(b, v.x * 0.95, v.y);
    }
    b.move_power = 0;
  }

  // 2. Climbing
  if ((b.move_up || b.move_down) && b.land_ladder) {
    const cpVect p = cpBodyGetPosition(b.fzx);
    Fzx::SetPosition(b.fzx, p.x, p.y + (b.move_up ? -b.speed : b.speed));
    b.frame = "run";
  }

  // 3. Jump, and the wall jump; repeated while held
  if (b.jumpButtonDown && !Solid(b.x, b.y - 16)) {
    const cpVect v = Velocity(b);
    if (!b.land_hang && (b.land_solid || b.land_ladder)) {
      SetVelocity(b, v.x * 0.5, -b.jump_power * 80);
      b.land_ladder = b.land_hang = b.land_solid = false;
    } else if (b.land_hang && !b.land_ladder) {
      SetVelocity(b, -b.jump_power * b.frame_scale * 5, -b.jump_power * 80);
      b.move_power = 0;
      b.land_ladder = b.land_hang = b.land_solid = false;
    }
  }

  // 4. Jet pack
  const bool player = body == Logic::PLAYER;
  if (player && b.canfly) {
    if (!b.jumpButtonDown && b.jetpacktime < 100) {
      ++b.jetpacktime;
      ShowFlyTime(b);
    }
    if (!b.land_solid && !b.land_ladder && !b.land_hang && b.jumpButtonDown && b.jetpacktime > 0 &&
        Fzx::FlyAmbience(b)) {
      // A full tank of 100 lasts 50 frames at 2 a frame, and refills by 1 a frame while jump is
      // released.
      b.jetpacktime -= 2;
      ShowFlyTime(b);
      const cpVect v = Velocity(b);
      SetVelocity(b, v.x, v.y - g / 80);
      // Since the time falls by 2, this holds on one flying frame in three (96, 90, 84).
      if (b.jetpacktime % 6 < 2) {
        const double r = shell::Rnd();
        LogicBullets::CustomShoot("firegunlite", 90, b.x - 2 + 4 * r, b.y + b.height / 2,
                                  static_cast<int>(20 + 30 * r), b.team);
      }
    }
  }

  // 5. Hold on a ladder or a wall: the engine's gravity step cancels -g/60
  if (b.land_ladder || b.land_hang) SetVelocity(b, side ? Velocity(b).x : 0, -g / 60);

  // 6. A small player slips into an opening
  if (!b.jumpButtonDown && side && player && b.height < 17 && !b.mb_buttom) SmartMover::AutoMove(b);
}

// Acts when the point ahead is free but the one at head or foot height is solid. y goes a fifth of
// the way to where the feet rest on the cell's bottom edge, x a tenth of the way to the next
// cell's centre: with height 16, y 38 becomes 38.4, and facing right, x 40 becomes 41.6.
void SmartMover::AutoMove(Body& b) {
  const int facing = FacingOf(b);
  const double a = b.width / 2 + 4;
  const double probe = b.x + a * facing;
  const double cut = b.x + std::trunc(a) * facing;
  if (!LogicMap::EasyNullBit(probe, b.y)) return;
  if (!Solid(cut, b.y - b.height / 2) && !Solid(cut, b.y + b.height / 2)) return;
  const cpVect p = cpBodyGetPosition(b.fzx);
  double x = p.x, y = p.y;
  y += (std::floor(y / 16 + 1) * 16 - (y + b.height / 2)) * 0.2;
  x += (std::floor(x / 16) * 16 + 8 + 16 * facing - x) * 0.1;
  Fzx::SetPosition(b.fzx, x, y);
}

// Pushes sideways under speed x 100 and up or down under speed x 50; jump is the brake, taking 5%
// of the velocity a frame.
void HoverMover::HoverMove(Body& b) {
  if (b.move_left) b.frame_scale = -1;
  if (b.move_rigth) b.frame_scale = 1;
  cpVect v = Velocity(b);
  if ((b.move_left || b.move_rigth) && std::fabs(v.x) < b.speed * 100) {
    v.x += b.speed * b.frame_scale * 1.5;
    v.y *= 0.95;
  }
  if (b.move_up && std::fabs(v.y) < b.speed * 50) v.y -= b.speed * 1.5;
  if (b.move_down && std::fabs(v.y) < b.speed * 50) v.y += b.speed * 1.5;
  if (b.jumpButtonDown) v = cpvmult(v, 0.95);
  SetVelocity(b, v.x, v.y);
}

// Without a direction held, or with jump held, the drone loses 5% of its velocity a frame; the
// sideways push ends at speed x 50.
DroneMove::DroneMove(Body& b) {
  cpVect v = Velocity(b);
  const bool any = b.move_up || b.move_down || b.move_left || b.move_rigth;
  if (!any || b.jumpButtonDown) v = cpvmult(v, 0.95);
  if (b.move_up) v.y -= b.speed;
  if (b.move_down) v.y += b.speed;
  if (b.move_left) b.frame_scale = -1;
  if (b.move_rigth) b.frame_scale = 1;
  if ((b.move_left || b.move_rigth) && std::fabs(v.x) < b.speed * 50) v.x += b.move_left ? -b.speed : b.speed;
  SetVelocity(b, v.x, v.y);
}

}  // namespace game
