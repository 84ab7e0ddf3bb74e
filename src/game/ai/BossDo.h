#pragma once
// A boss's frame, chosen by its `iq`: a one-shot class whose constructor does the frame's work.
#include "game/Body.h"

namespace game {
struct BossDo {
  explicit BossDo(Body& body);
};
}  // namespace game
