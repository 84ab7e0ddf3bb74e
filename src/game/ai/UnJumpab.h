#pragma once
// The armed walker. Calm, it wanders and looks ahead; once it sees the player in front of it
// (within its weapon's range, 32 px vertically) it chases: it closes in to its keeping distance,
// fires while the player is in reach, and gives up after 300 frames without it, off screen or at
// another height. While walking it jumps gaps and walls (or shoots a wall it cannot jump) and
// climbs ladders toward the player.
#include "game/Body.h"

namespace game {
class UnJumpab {
 public:
  static void Do(Body& body);

  // fire_range = range × 0.5 + range × iq / 100 × 0.5, with the weapon's range.
  static void KeepingDistance(Body& body);

 private:
  static void Sighting(Body& body, const Body* player);
  static void Chase(Body& body, const Body& player);
  static void Walking(Body& body, const Body* player);
};
}  // namespace game
