/*
 * Runs the wall's push first, through the base constructor, then fires from four barrels in turn.
 * The base also sets the facing that mirrors the muzzle offset.
 */
#include "game/ai/bosses/Boss3050wallGun.h"

#include <memory>

#include "game/logic/Logic.h"
#include "game/logic/LogicBullets.h"

namespace game {

Boss3050wallGun::Boss3050wallGun(Body& b) : Boss3000wall(b) {
  const BodyPtr& p = Logic::PLAYER;
  if (b.fn_timer <= 0 && p && p->x > b.x - 2 * b.width) {
    if (!b.additional) b.additional = std::make_shared<AdditionalBodyData>();
    int32_t& barrel = b.additional->hInt1;
    // Brings any stored number into 0 to 3, negatives included: -1 becomes 3.
    barrel = ((barrel % 4) + 4) % 4;
    b.fn_timer = 60;
    LogicBullets::CustomShoot("airstrike", 180, b.x + (b.firePointX + 7 * barrel) * b.frame_scale,
                              b.y + b.firePointY, 30, b.team);
    barrel = (barrel + 1) % 4;
  } else {
    // Also counts down below zero while the player is far away, so the first shot comes as soon as
    // it is near.
    --b.fn_timer;
  }
}

}  // namespace game
