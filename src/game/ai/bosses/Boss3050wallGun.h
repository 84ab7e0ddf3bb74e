#pragma once
#include "game/ai/bosses/Boss3000wall.h"

namespace game {

// The wall with a gun of four barrels, 7 pixels apart, that fire in turn once a second while the
// player is within two widths.
class Boss3050wallGun : public Boss3000wall {
 public:
  explicit Boss3050wallGun(Body& body);
};

}  // namespace game
