#include "game/ai/BossDo.h"

namespace game {

// The bosses live in src/game/ai/bosses/.
BossDo::BossDo(Body&) {}

}  // namespace game
