/*
 * Draws a ray by repeating one sprite effect along the line between two points, then plays the
 * optional end effects. Every copy goes through AsFx::AddSpriteFx, so tracing and the draw
 * callback see each one.
 */
#include "game/fx/LaserFx.h"

#include <cmath>

#include "game/Fx.h"
#include "game/fx/AsFx.h"
#include "game/fx/FxChipper.h"
#include "shell/Rnd.h"

namespace game {

void LaserFx::FxRay(Point from, Point to, std::string_view effect, std::string_view ending,
                    std::string_view starting, bool scaleble) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double length = std::hypot(dx, dy);
  const FxPtr record = Fx::GetFx(effect);
  const double w = record->w;
  // Written this way the test also catches NaN, and it keeps the division by w below from dividing
  // by zero.
  if (!(w > 0)) {
    FxChipper::NoteBad(effect, "ray picture without width");
  } else if (length > 0 && std::isfinite(length)) {
    const double angle = std::atan2(dy, dx);
    const double ux = dx / length, uy = dy / length;
    // A length of 100 with width 32 gives 4 copies starting at 0, 32, 64 and 96, so the last may
    // reach past the end.
    const long copies = static_cast<long>(std::ceil(length / w));
    for (long k = 0; k < copies; ++k) {
      const double flip = scaleble && shell::Rnd() < 0.55 ? -1 : 1;
      AsFx::AddSpriteFx(record->name, from.x + k * w * ux, from.y + k * w * uy, 1, flip, angle);
    }
  }
  if (!ending.empty()) AsFx::AddSpriteFx(ending, to.x, to.y);
  if (!starting.empty()) AsFx::AddSpriteFx(starting, from.x, from.y);
}

}  // namespace game
