#pragma once
// A radar ping: a pointer at the body's edge toward each of the first few enemies of the level,
// wherever they are.
#include "game/Body.h"

namespace game {

class EnemyPing {
 public:
  explicit EnemyPing(Body& body, int count = 3);
};

}  // namespace game
