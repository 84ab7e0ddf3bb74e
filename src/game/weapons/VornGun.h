#pragma once
// The beam: a ray along the facing that dooms the bodies where it lands, breaks the cell there and
// slows every bullet nearer to the shooter than that point.
#include "game/Body.h"
#include "game/Bullet.h"

namespace game {

class VornGun {
 public:
  explicit VornGun(Body& body);
};

}  // namespace game
