#pragma once
// The effects of bodies: hits, deaths, the special death burst, the moving effect, steps and the
// player's arrival.
#include "game/Body.h"
#include "game/Bullet.h"

namespace game {

class FxBody {
 public:
  // The body's hit cue at the bullet ("ops" for an empty one), mirrored against its facing.
  static void BulletHitBody(const Body& body, const Bullet& bullet);
  // The body's death cue over its rectangle (a particle for every 3 square pixels), or the
  // special burst; a burning body also blows.
  static void BodyKill(const Body& body);
  static void UnicDeath(const Body& body);
  // The moving effect, every other frame on the average.
  static void BodyMove(const Body& body);
  // A run step: the step cue and sound of the collision cell under the feet.
  static void BitStep(double x, double feetY, double scaleX);
  // The player arrives in a flash of magic and a ray from the sky.
  static void Birth(const Body& body);
};

}  // namespace game
