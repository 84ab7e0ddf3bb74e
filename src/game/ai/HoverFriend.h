#pragma once
// Hoverbikes that think: a friendly one patrols a cell above the ground and turns before walls;
// a hostile one of `iq` 9001 keeps to its home point, faces the player and fires at its height.
#include "game/Body.h"

namespace game {
class HoverFriend {
 public:
  static void Do(Body& body);
  static void DoEnemy(Body& body);
};
}  // namespace game
