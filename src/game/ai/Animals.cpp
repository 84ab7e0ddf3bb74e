/*
 * Runs the shared wander step with both release flags off, so held fire and jump buttons stay
 * held.
 */
#include "game/ai/Animals.h"

#include "game/ai/AiTools.h"

namespace game {

void Animals::Do(Body& b) {
  ai::Wander(b, false, false);
}

}  // namespace game
