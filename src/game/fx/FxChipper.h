#pragma once
// Particle bursts and the particle picture sets of a level. A set maps each particle name to how
// many pictures it has ("pt_" + name for one, "pt_" + name + k for k = 1..n); it is filled while
// the game atlas is built and cleared at each level start.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "game/Point.h"
#include "game/logic/Force.h"

namespace game {

// An effect field of the data files, read once: nothing, a particle burst, the special death
// burst, a sprite effect by name, or a text that names no effect at all.
struct FxCue {
  enum class Form { None, Burst, Special, Sprite, Bad };
  Form form = Form::None;
  std::string kind;      // "#CHP", "#BFLY", ... for a burst
  std::string name;      // the particle name of a burst, the effect name of a sprite form
  std::string prt_type;  // the particle kind a burst gives
  double chance = 1;     // a burst happens whole when the burst's draw is below this

  static FxCue Parse(std::string_view cue);
};

class FxChipper {
 public:
  // The level start: the picture sets emptied, the bad-cue notes forgotten.
  static void Set();
  // One more picture of the set `name`.
  static void AddParticalType(const std::string& name);
  // How many pictures the set has (0 for an unknown name).
  static int PartsOf(std::string_view name);
  static const std::map<std::string, int, std::less<>>& Types() { return types_; }

  // A burst of `count` particles at the point, or at random points of the rectangle when one is
  // given. With count 0 and a hit force the count is the hit's power rounded up.
  static void PlaceChipSharp(std::string_view cue, std::optional<Point> point, std::optional<Rectangle> rect,
                             int count = 1, std::optional<Force> hitForce = std::nullopt);

  // Notes a cue that plays nothing, once a level: "[FX BAD CUE <cue>]".
  static void NoteBad(std::string_view cue, std::string_view why);

  static void Reset();

 private:
  static inline std::map<std::string, int, std::less<>> types_;
  static inline std::set<std::string, std::less<>> noted_;
};

}  // namespace game
