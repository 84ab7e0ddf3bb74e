#pragma once
// Bodies of team 87, worked by the player: a turret runs TurrelRadio, any other model nothing.
#include "game/Body.h"

namespace game {
class RadioBodys {
 public:
  static void RadioLogic(Body& body);
};
}  // namespace game
