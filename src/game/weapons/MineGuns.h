#pragma once
// A mine's trigger: a body whose own weapon is "selfkiller" dies at its next pass.
#include "game/Body.h"
#include "game/Bullet.h"

namespace game {

class MineGuns {
 public:
  explicit MineGuns(Body& body);
};

}  // namespace game
