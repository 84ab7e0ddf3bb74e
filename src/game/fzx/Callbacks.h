#pragma once
// Turns contacts of the physics world into game events. Each physics body carries a set of our
// collision categories; the engine reports contacts per pair of shapes, which are folded here
// into pairs of bodies (a capsule standing in a damage tile is one pair, hit once a step).
// Events are queued during the step and dispatched after it, when the world may change again:
// first the ends, then the begins, then the pairs in contact during the step, each in the
// order they came. Ends go first so that a player climbing from one ladder cell into the next
// keeps `land_ladder`.
#include <cstdint>
#include <functional>
#include <string>

#include "game/Body.h"
#include "game/fzx/FzxLink.h"
#include "world/MapBit.h"

struct cpSpace;

namespace game {

class Callbacks {
 public:
  static constexpr uint32_t MAIN = 1u << 0;
  static constexpr uint32_t MINE = 1u << 1;
  static constexpr uint32_t HEAVY = 1u << 2;
  static constexpr uint32_t HITTER = 1u << 3;
  static constexpr uint32_t PLAYER = 1u << 4;
  static constexpr uint32_t MB_HITTERS = 1u << 5;
  static constexpr uint32_t MB_LADDERS = 1u << 6;

  // The tile hit function of a cell on a body overlapping it (set by the tile functions).
  static inline std::function<void(const BodyPtr& body, const world::MapBitPtr& cell)> BodyHitBit;

  // Adds categories to a link: by the body's `fzx_callback` (a hitter loses MAIN) or the cell's
  // tile with group ""; PLAYER with group "player".
  static void SetCallBack(FzxLink& link, const Body* body, const world::MapBit* cell,
                          const std::string& group = "");
  // Installs the collision handling in the world; with `clean` stops it (nothing more is queued).
  static void Set(cpSpace* space, bool clean = false);
  // Runs the events queued since the last dispatch.
  static void Dispatch();
  // The crush test of a heavy body on another game body.
  static bool Crushes(const FzxLink& heavy, const FzxLink& other);

  // Counts for tests and the benchmark: events dispatched since Reset.
  static inline uint64_t dispatched = 0;
  static void Reset();
};

}  // namespace game
