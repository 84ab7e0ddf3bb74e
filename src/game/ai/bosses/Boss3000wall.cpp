/*
 * Compares the player's position with a line in front of the wall and, once it is crossed, moves,
 * throws and hurts the player in one call. Without a player or its physics body, only the wall's
 * facing is set.
 */
#include "game/ai/bosses/Boss3000wall.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "game/fx/LaserFx.h"
#include "game/fzx/Fzx.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicPlayer.h"

namespace game {

Boss3000wall::Boss3000wall(Body& b) {
  b.frame_scale = -1;
  const BodyPtr p = Logic::PLAYER;
  if (!p || !p->fzx) return;
  // For a wall at x 500 with a width of 100 the line is 440, and a player of speed 4 is put back
  // at 436.
  const double line = b.x - 0.6 * b.width;
  if (!(p->x > line)) return;
  p->x = line - p->speed;
  p->y -= 3;
  Fzx::SetPosition(p->fzx, p->x, p->y);
  const cpVect v = cpBodyGetVelocity(p->fzx);
  // The minus sign before the absolute value sends the player left whichever way it was moving.
  Fzx::SetVelocity(p->fzx, -std::fabs(v.x * 3), v.y - 50);
  // 300 health becomes 100, while 100 or less ends at zero or below.
  p->health = static_cast<int32_t>(std::trunc(p->health / 2.0 - 50));
  LogicPlayer::UpdateHealthUi();
  // Art without a special point ends the beam at the wall's centre.
  Point end{b.x, b.y};
  if (const auto& sp1 = b.static_additional ? b.static_additional->sp1 : std::nullopt)
    end = {b.x + sp1->x * b.frame_scale, b.y + sp1->y};
  LaserFx::FxRay({p->x, p->y}, end, "vornray", "vornshoot", "vornshoot");
}

}  // namespace game
