#pragma once
// A fixed gun that never stops firing; its weapon does the rest.
#include "game/Body.h"

namespace game {

class BigGun5000 {
 public:
  explicit BigGun5000(Body& body);
};

}  // namespace game
