/*
 * Keeps the manned state in iq between frames: the position test guards only changing it and
 * turning the gun.
 */
#include "game/ai/TurrelRadio.h"

#include <cmath>

#include "game/ai/AiTools.h"
#include "game/logic/Logic.h"

namespace game {

TurrelRadio::TurrelRadio(Body& b) {
  const BodyPtr& p = Logic::PLAYER;
  if (p && std::fabs(p->x - b.x) < b.width / 2 && std::fabs(p->y - b.y) < b.height * 2) {
    b.frame_scale = p->frame_scale;
    if (p->move_down) {
      b.iq = 1001;
      ai::SetFps(b, 20);
    }
    // Tested after down, so up wins when both are held.
    if (p->move_up) {
      b.iq = 1000;
      ai::SetFps(b, 5);
    }
  }
  // Released again at once when no player exists.
  b.fireButtonDown = b.iq == 1001 && p && p->fireButtonDown;
}

}  // namespace game
