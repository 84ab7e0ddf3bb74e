#pragma once
// The effects of tiles: a bullet hitting a cell, a body's health function acting on it, and the
// cell's destruction.
#include "game/Body.h"
#include "game/Bullet.h"
#include "world/MapBit.h"

namespace game {

class FxBit {
 public:
  // The cell's hit cue: a burst one bullet step back, as many particles as the bullet's speed
  // rounded up, thrown against its flight; a sprite at the bullet, mirrored by its facing.
  static void BulletHit(const Bullet& bullet, const world::MapBit& cell);
  // The cell's hit cue for a body's health function: one particle in the body's frame rectangle.
  static void BodyColligion(const world::MapBit& cell, const Body& body);
  // The cell's death cue over its picture, a particle for every 16 square pixels; and its crash.
  static void Death(const world::MapBit& cell);
};

// The bullet's facing as a horizontal scale: -1 mirrors.
int FacingOf(const Bullet& bullet);

}  // namespace game
