/*
 * Sets the fire button anew on each call from the player's height alone; the facing changes only
 * while it fires.
 */
#include "game/ai/Turrel.h"

#include <cmath>

#include "game/ai/AiTools.h"
#include "game/logic/Logic.h"

namespace game {

void Turrel::Do(Body& b) {
  const BodyPtr& p = Logic::PLAYER;
  if (p && std::fabs(p->y - b.y) < 32) {
    b.fireButtonDown = true;
    // With the player exactly above or below, the old facing is kept.
    b.frame_scale = ai::SignOr(p->x - b.x, b.frame_scale);
  } else {
    b.fireButtonDown = false;
  }
}

}  // namespace game
