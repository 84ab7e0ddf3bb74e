#pragma once
// The effect, body, particle and bullet pictures of the game atlas, in that order, measured on
// the way: effect sizes and pivots, body outlines, points, sizes, pivots and kinds, particle
// set counts and bullet pivots.
namespace game {

class FlashSprite;

class BodyFrames {
 public:
  explicit BodyFrames(FlashSprite& sheet);

  static void EffectFrames(FlashSprite& sheet);
  static void ParticleFrames(FlashSprite& sheet);
  static void BulletFrames(FlashSprite& sheet);
};

}  // namespace game
