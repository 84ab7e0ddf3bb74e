#pragma once
// The editor's land generator: replaces the whole map by a landscape of one world (a ground slab
// with hills; in the jungle and snow worlds also overhangs with walls behind, pits with bridges
// and decorations) and puts the start marker on it. Triggers stay.
//
// Every chance comes from `random`, drawn in the order the steps read, left to right, a chance
// drawn only when its condition is reached; a seed thus gives the same map on every machine.
#include <functional>
#include <string>

#include "engine/Geometry.h"

namespace editor {

class LandGenerator {
 public:
  // The dialog's settings, kept for the whole run.
  static inline std::string mainblock = "city";  // "city", "jungle" or "snow"
  static inline int wide = 100;                  // 100 to 300
  static inline int altitude = 3;                // 0 to 20
  static constexpr int min_a = 5;                // the slab fills rows 1 to min_a - 1
  static constexpr int kMinWide = 100, kMaxWide = 300, kMaxAltitude = 20;

  // Uniform numbers in [0, 1); unset, a source seeded from the clock is made on first use.
  static inline std::function<double()> random;

  struct World {
    std::string main, overhang, wall, bridge, deco, background;
    engine::Rgb color = 0;
  };
  // The world of a name ("city" for a name the table does not know).
  static const World& WorldOf(const std::string& name);

  // Generates the map from the settings, draws it and centres the view.
  LandGenerator();

  // The generation alone, on the cell store: clear, slab, hills, overhangs, pits, decorations and
  // the start marker. Draws nothing and does not complete the store.
  static void Generate(const World& world, int W, int A, const std::function<double()>& r);

  static void Reset();
};

}  // namespace editor
