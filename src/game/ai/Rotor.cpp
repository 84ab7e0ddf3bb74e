#include "game/ai/Rotor.h"

#include <cmath>

#include "engine/FrameClip.h"
#include "game/ai/AiTools.h"
#include "game/logic/Logic.h"
#include "shell/Rnd.h"

namespace game {

void Rotor::Do(Body& b) {
  const BodyPtr& p = Logic::PLAYER;
  b.land_solid = true;
  b.frame_scale = 1;
  if (!p) b.active = false;
  if (b.active) {
    if (b.iq < 100) {
      b.fps = 15;
      b.fireButtonDown = true;
      b.rotation = std::atan2(p->y - b.y, p->x - b.x);
    }
  } else if (b.freez_time > 0) {
    b.fps = 2;
    b.rotation += b.speed;
    b.fireButtonDown = false;
    b.freez_time -= 1;
  } else {
    b.freez_time = 60 + std::floor(120 * shell::Rnd());
    b.speed = shell::Rnd() < 0.5 ? 0.01 : -0.01;
  }
  // The physics body turns whether or not the rotor is drawn: the movement step reads the aim
  // back from it, and the shot leaves along it.
  ai::SetAngle(b, b.rotation);
  if (b.mc) {
    b.mc->rotation = static_cast<float>(b.rotation);
    b.mc->framesPerSecond = b.fps;
  }
}

}  // namespace game
