#pragma once
// The turret the player mans (team 87): standing at it, the player's down mans it (`iq` 1001)
// and up lets it go (`iq` 1000); manned, it fires with the player's fire button wherever the
// player is. One frame's work in the constructor.
#include "game/Body.h"

namespace game {
class TurrelRadio {
 public:
  explicit TurrelRadio(Body& body);
};
}  // namespace game
