/*
 * Sends a turret to TurrelRadio and reports any other model through AiLogic::Unknown, which limits
 * the repeated traces itself.
 */
#include "game/ai/RadioBodys.h"

#include "game/ai/AiLogic.h"
#include "game/ai/TurrelRadio.h"

namespace game {

void RadioBodys::RadioLogic(Body& b) {
  if (b.model == "turrel")
    TurrelRadio{b};
  else
    AiLogic::Unknown(b, "MODEL", b.model);
}

}  // namespace game
