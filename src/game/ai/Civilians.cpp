/*
 * Wanders first and checks walls second, so a side just chosen toward a wall is reversed in the
 * same frame.
 */
#include "game/ai/Civilians.h"

#include "game/ai/AiTools.h"

namespace game {

void Civilians::Do(Body& b) {
  ai::Wander(b, true, true);
  if (b.move_left && ai::SolidCell(b.mb_left)) {
    b.move_left = false;
    b.move_rigth = true;
  } else if (b.move_rigth && ai::SolidCell(b.mb_right)) {
    b.move_rigth = false;
    b.move_left = true;
  }
}

}  // namespace game
