/*
 * Keeps its whole state in the body's `fn_timer`: 0 means unlit, 2 to 60 counting and 1 thrusting.
 */
#include "game/hooks/ForceUp.h"

#include <cmath>
#include <numbers>

#include "game/fzx/Fzx.h"
#include "game/logic/GameHooks.h"
#include "game/logic/Logic.h"
#include "shell/Rnd.h"
#include "world/Bit.h"
#include "world/Map.h"

namespace game {

ForceUp::ForceUp(Body& body, bool power) {
  // The same call goes on to the countdown, so the first one leaves 59.
  if (body.fn_timer == 0) body.fn_timer = 60;
  if (body.fn_timer == 1) {
    const double r = body.rotation, c = std::cos(r), s = std::sin(r);
    if (shell::Rnd() < 0.2) {
      const double fx = body.firePointX * body.frame_scale, fy = body.firePointY;
      GameHooks::Call(GameHooks::showFxTurned, "showFxTurned", std::string("smoke_small"),
                      body.x + fx * c - fy * s, body.y + fx * s + fy * c, r * 180 / std::numbers::pi,
                      body.frame_scale);
    }
    // Minus a quarter turn is up on the screen; adding the rotation makes it the body's own up.
    Fzx::ApplyImpulse(body.fzx, 1, -std::numbers::pi / 2 + r);
    body.body_in_fire += 1;
    if (power) {
      // Two pixels beyond the top edge: a height of 32 gives -18, turned with the body below.
      const double up = -body.height / 2 - 2;
      const world::MapBitPtr& cell = world::Map::GetChekMapBit(body.x - up * s, body.y + up * c);
      if (cell && cell->bit && cell->bit->hardness > 0) Logic::DestroyMapBit(cell);
    }
  } else {
    --body.fn_timer;
    body.health += 1;
    body.live = true;
  }
}

}  // namespace game
