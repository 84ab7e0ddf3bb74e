#pragma once
// Tile functions: the short texts a tile type carries that give its cells behaviour. A text is a
// word and its arguments joined by "_" ("body_health_-10", "me_blow_2_2"); it is split at every
// "_", empty parts kept, and missing parts read as "" or 0. Three runners: the load function of
// a collision cell at the level start, the hit function of a cell a body overlaps (once a
// physics step, run after the step), and the death function of a destroyed cell.
#include <string>
#include <string_view>
#include <vector>

#include "game/Body.h"
#include "world/MapBit.h"

namespace game {

// The parts of a tile function text, views into it. At most eight parts are kept.
struct FnParts {
  std::string_view part[8];
  int count = 0;
  std::string_view operator[](int i) const { return i < count ? part[i] : std::string_view{}; }
};
FnParts SplitFn(std::string_view text);

class OnLoad {
 public:
  // Runs the cell's `fn_load` and, unless it is "placenear", deletes the cell from the store.
  static void OnLoadAction(const world::MapBitPtr& cell);
};

class OnHit {
 public:
  // The cell's `fn_hit` on a body overlapping it; none for a cell already gone does nothing.
  static void BodyHitBit(const BodyPtr& body, const world::MapBitPtr& cell);
};

class OnDeath {
 public:
  static void OnDeathFunction(const world::MapBitPtr& cell);
};

// The map gravity becomes g, the physics world's gravity g x 100 px/s^2 when the world exists,
// and the frame gravity g / 60 at 90 degrees. The world's fixed `Fzx::g` stays.
void SetGravity(double g = 9.8);

class BitFunctions {
 public:
  // Which of the three a text is for.
  enum class Kind { Load, Hit, Death };
  // Whether the runner knows the text's word (an empty text is known: it does nothing).
  static bool Known(Kind kind, std::string_view text);
  // The problem of a text for the author, "" for none ("body_melt" has an unknown word, a tile
  // trigger script a one-line or LF-broken script).
  static std::string Problem(Kind kind, std::string_view text);
  // One trace line for each tile type of the registry whose function texts have a problem:
  // "[BIT FN UNKNOWN lava: body_melt]". Play goes on.
  static void TraceTileProblems();
};

}  // namespace game
