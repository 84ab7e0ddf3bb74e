#pragma once
// Sprite effects: a frame animation of the effect file played once on the effects layer, and the
// one place where an effect field of the data files becomes an effect.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/Fx.h"
#include "game/Point.h"
#include "game/logic/Force.h"

namespace game {

class AsFx {
 public:
  // Plays the effect of that name (or "ops" for a name the catalogue lacks) once at (x, y);
  // rotation in radians, or random when none is given and the effect turns.
  static void AddSpriteFx(std::string_view name, double x, double y, double scaleX = 1, double scaleY = 1,
                          std::optional<double> rotation = std::nullopt);

  // Where a cue is played: the particle form at `at` (or over `rect` when given) with `count`
  // and the hit force; the sprite form at `sprite` with its scale and rotation. An empty cue
  // plays `empty` (nothing when that is empty too).
  struct Place {
    Point at;
    std::optional<Rectangle> rect;
    int count = 1;
    std::optional<Force> hit;
    Point sprite;
    double scaleX = 1, scaleY = 1;
    std::optional<double> rotation;
    std::string empty;
  };
  static void Play(std::string_view cue, const Place& place);

  // What the stage is asked to draw; tests record it. Unset, the game stage draws.
  static inline std::function<void(const Fx&, double x, double y, double scaleX, double scaleY,
                                   std::optional<double> rotation)>
      draw;

  // Every sprite effect and particle burst of play as a trace line, "[FX frame name x y]" and
  // "[FX frame BURST cue particles]" (the headless driver's --trace-effects).
  static inline bool trace = false;
  static void TraceLine(const std::string& what);
};

}  // namespace game
