/*
 * Rebuilds the direction flags from scratch on each call: first toward the player, then minus the
 * blocked sides, and last the contact test.
 */
#include "game/ai/FlyMine.h"

#include <cmath>

#include "game/ai/AiTools.h"
#include "game/logic/Logic.h"
#include "game/logic/Mover.h"

namespace game {

void FlyMine::Do(Body& b) {
  Mover::MoveEnd(b);
  const BodyPtr& p = Logic::PLAYER;
  if (!p) return;
  const double dx = p->x - b.x, dy = p->y - b.y;
  // The margin stops it from pushing once nearly aligned: at a width of 30, a side is held only
  // when the player is more than 28 px away.
  if (std::fabs(dx) > b.width - 2) (dx < 0 ? b.move_left : b.move_rigth) = true;
  if (std::fabs(dy) > b.height / 2) (dy < 0 ? b.move_up : b.move_down) = true;
  // Each wall test looks one pixel beyond the body's edge, level with its centre.
  if (b.move_left && ai::Solid(b.x - b.width / 2 - 1, b.y)) b.move_left = false;
  if (b.move_rigth && ai::Solid(b.x + b.width / 2 + 1, b.y)) b.move_rigth = false;
  if (b.move_up && ai::Solid(b.x, b.y - b.height / 2 - 1)) b.move_up = false;
  if (b.move_down && ai::Solid(b.x, b.y + b.height / 2 + 1)) b.move_down = false;
  if (std::fabs(dx) < b.width && std::fabs(dy) < b.height) b.health = 0;  // its death hook bursts it
}

}  // namespace game
