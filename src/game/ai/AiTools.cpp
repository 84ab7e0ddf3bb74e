/*
 * Helpers that the behaviours call on a body or a map point. Where a body has a physics body,
 * position and angle are read from that, with the logical fields as the fallback. Wander is the
 * one helper with a state of its own, the countdown in the body's freez_time.
 */
#include "game/ai/AiTools.h"

#include "engine/FrameClip.h"
#include "game/fzx/Fzx.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicMap.h"
#include "shell/Rnd.h"
#include "world/Map.h"

namespace game::ai {

bool Solid(double x, double y) {
  return !LogicMap::EasyNullBit(x, y);
}

bool AnyCell(double x, double y) {
  return world::Map::GetChekMapBit(x, y) != nullptr;
}

Point Position(const Body& b) {
  if (!b.fzx) return {b.x, b.y};
  const cpVect p = cpBodyGetPosition(b.fzx);
  return {p.x, p.y};
}

cpVect Velocity(const Body& b) {
  return b.fzx ? cpBodyGetVelocity(b.fzx) : cpvzero;
}

void PlaceAt(Body& b, const Point& p) {
  b.x = p.x;
  b.y = p.y;
  if (b.fzx) Fzx::SetPosition(b.fzx, p.x, p.y);
}

void SetAngle(Body& b, double radians) {
  // An infinite or NaN angle is dropped, leaving the old rotation in place.
  if (b.fzx && std::isfinite(radians)) cpBodySetAngle(b.fzx, radians);
}

double Angle(const Body& b) {
  return b.fzx ? cpBodyGetAngle(b.fzx) : b.rotation;
}

void SetFps(Body& b, double fps) {
  b.fps = fps;
  if (b.mc) b.mc->framesPerSecond = fps;
}

void Wander(Body& b, bool releaseFire, bool releaseJump) {
  if (releaseFire) b.fireButtonDown = false;
  // Returning here leaves the chosen side held for the whole wait; fire was already released
  // above, so that happens on waiting frames too.
  if (b.freez_time > 0) {
    b.freez_time -= 1;
    return;
  }
  b.move_left = b.move_rigth = false;
  if (releaseJump) b.jumpButtonDown = false;
  if (shell::Rnd() > 0.3) {
    if (shell::Rnd() < 0.5)
      b.move_left = true;
    else
      b.move_rigth = true;
  }
  b.freez_time = 150 + 200 * shell::Rnd();
}

bool InLiveZone(double x, double y) {
  // The left and top edges count as inside, the right and bottom edges as outside.
  const Rectangle& r = Logic::live_rec;
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

}  // namespace game::ai
