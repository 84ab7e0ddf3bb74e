#pragma once
// What the physics keeps beside each of its bodies: the game body, cell or bullet it stands for,
// its collision categories, and the shapes it was built from (kept so it can be mirrored and so
// its gravity mass is known). Held by shared pointer: events of a step keep a link alive until
// they are dispatched, even when its body has left the world meanwhile.
#include <chipmunk/chipmunk.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/Body.h"
#include "world/MapBit.h"

namespace game {

struct Bullet;

struct ShapeDef {
  enum class Kind { Circle, Poly };
  Kind kind = Kind::Circle;
  cpVect centre = cpvzero;     // a circle's centre
  double radius = 0;           // a circle's radius
  std::vector<cpVect> points;  // a polygon's corners, counter-clockwise in y-down space
  double elasticity = 0, friction = 0, density = 1;
  bool sensor = false;
  bool inert = false;  // interacts with nothing and no query sees it; gives mass and extent only
};

struct FzxLink {
  cpBody* body = nullptr;  // none once it has left the world
  std::weak_ptr<Body> owner;
  std::weak_ptr<world::MapBit> cell;
  Bullet* bullet = nullptr;
  uint32_t categories = 0;  // Callbacks' bits
  double gravityFactor = 1;
  double gravityMass = 0;  // the mass gravity acts on: density x area x gravity factor
  double rolling = 0;      // rolling friction, applied as angular damping
  bool mirrored = false;
  cpVect solved = cpvzero;  // the velocity at the end of the last step
  bool rotates = true;
  std::vector<ShapeDef> defs;
  std::vector<cpShape*> shapes;
};

using FzxLinkPtr = std::shared_ptr<FzxLink>;

}  // namespace game
