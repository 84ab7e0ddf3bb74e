/*
 * Holds the fire button down again on every call, with no aim or timer of its own.
 */
#include "game/ai/bosses/BigGun5000.h"

namespace game {

BigGun5000::BigGun5000(Body& b) {
  b.fireButtonDown = true;
}

}  // namespace game
