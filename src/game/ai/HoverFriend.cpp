#include "game/ai/HoverFriend.h"

#include <cmath>
#include <string>

#include "game/ai/AiLogic.h"
#include "game/ai/AiTools.h"
#include "game/logic/Logic.h"
#include "game/logic/Mover.h"

namespace game {
namespace {

void Hold(Body& b, bool left) {
  b.move_left = left;
  b.move_rigth = !left;
}

}  // namespace

void HoverFriend::Do(Body& b) {
  b.move_up = b.move_down = false;
  if (ai::AnyCell(b.x + 64 * b.frame_scale, b.y)) Hold(b, !b.move_left);
  if (!b.move_left && !b.move_rigth) {
    b.move_left = true;
    b.live = true;
  }
  // Holding one side lets go of the other: both held would drive it on by the right.
  if (b.mb_left) Hold(b, false);
  if (b.mb_right) Hold(b, true);
  if (!ai::AnyCell(b.x, b.y + 20))
    b.move_down = true;
  else
    b.move_up = true;
}

void HoverFriend::DoEnemy(Body& b) {
  const BodyPtr& p = Logic::PLAYER;
  if (!p) {
    Mover::MoveEnd(b);
    b.jumpButtonDown = b.fireButtonDown = false;
    return;
  }
  if (b.iq != 9001) return AiLogic::Unknown(b, "IQ", std::to_string(b.iq));
  if (!b.target_point) {
    b.target_point = Point{b.x, b.y};
    b.live = true;
  }
  // The logical position eases a tenth of the way each call; the movement step puts the physics
  // position back, so only this call's fire and facing see it.
  const Point home = *b.target_point;
  if (p->y < home.y)
    b.y += (p->y - b.y) / 10;
  else
    b.y += -(home.y - b.y) / 10;
  if (std::fabs(home.x - b.x) > 3) b.x += (home.x - b.x) / 10;
  b.fireButtonDown = std::fabs(p->y - b.y) < 16;
  b.frame_scale = ai::SignOr(p->x - b.x, b.frame_scale);
}

}  // namespace game
