/*
 * Translates tile events into an AsFx::Place and plays the cue of the tile's Bit there. Each
 * method fills both the particle and the sprite position, since the cue text decides later which
 * form is used. Cells are 16 units wide, so cell indices are multiplied by 16.
 */
#include "game/fx/FxBit.h"

#include <cmath>

#include "game/fx/AsFx.h"
#include "shell/Stereo.h"

namespace game {

// A bullet with no horizontal speed counts as facing right.
int FacingOf(const Bullet& bullet) {
  return bullet.sx < 0 ? -1 : 1;
}

void FxBit::BulletHit(const Bullet& bullet, const world::MapBit& cell) {
  Force f = bullet.force;
  AsFx::Place place;
  place.at = {bullet.x - f.x(), bullet.y - f.y()};
  place.count = static_cast<int>(std::ceil(bullet.force.power));
  place.hit = bullet.force;
  place.sprite = {bullet.x, bullet.y};
  place.scaleX = FacingOf(bullet);
  AsFx::Play(cell.bit->fx_on_hit, place);
}

void FxBit::BodyColligion(const world::MapBit& cell, const Body& body) {
  AsFx::Place place;
  // frame_wide and frame_hight act as half sizes: x 100 with frame_wide 16 spans 84 to 116.
  place.rect = Rectangle{body.x - body.frame_wide, body.y - body.frame_hight, 2 * body.frame_wide,
                         2 * body.frame_hight};
  place.sprite = {body.x, body.y};
  AsFx::Play(cell.bit->fx_on_hit, place);
}

void FxBit::Death(const world::MapBit& cell) {
  const world::Bit& bit = *cell.bit;
  const double x = cell.x * 16.0, y = cell.y * 16.0;
  AsFx::Place place;
  place.rect = Rectangle{x, y, static_cast<double>(bit.w), static_cast<double>(bit.h)};
  // A 16 by 16 picture gives 16 particles.
  place.count = static_cast<int>(bit.w * bit.h / 16);
  place.sprite = {x + 8, y + 8};
  AsFx::Play(bit.fx_on_death, place);
  ::Stereo::BitDeath(cell);
}

}  // namespace game
