#pragma once
// A projectile in flight: a light record moved by its own force and tested against the map and
// the bodies once a frame; only a physical weapon's bullet goes through the physics world.
#include <cstdint>
#include <memory>
#include <optional>

#include "game/Point.h"
#include "game/logic/Force.h"

struct cpBody;
namespace engine {
class DisplayObject;
}

namespace game {

struct Weapon;

struct Bullet {
  double x = 0, y = 0;  // pixels
  Force force;          // pixels a frame
  double power = 0;     // damage of a hit
  int32_t lifeTime = 120;
  bool live = false;  // moves outside the live zone too
  std::shared_ptr<Weapon> weapon;
  int32_t sx = 1;  // facing of the shot
  int32_t team = 0;
  bool falling = false;
  cpBody* fzx = nullptr;  // a physical bullet's body
  std::optional<Point> target;
  std::shared_ptr<engine::DisplayObject> mc;
  bool moved = false;    // its first move has run (sprite and physics body made)
  bool removed = false;  // has left the list (its follow-up ran); set once

  Bullet() = default;
  // The weapon's speed as power along the heading (degrees), its power and falling flag; a life
  // of 0 or less lives 120 frames.
  Bullet(std::shared_ptr<Weapon> w, double x, double y, double headingDeg, int32_t sx, int32_t life = 0);
};

using BulletPtr = std::shared_ptr<Bullet>;

}  // namespace game
