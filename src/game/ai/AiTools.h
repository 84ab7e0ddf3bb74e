#pragma once
// Small questions the behaviours share: cells beside and under a point, the physics position,
// turning a physics body, the wander step and the trace of values no behaviour knows.
#include <chipmunk/chipmunk.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/Body.h"
#include "game/Point.h"
#include "world/MapBit.h"

namespace game::ai {

// A collision cell that is there and solid.
inline bool SolidCell(const std::shared_ptr<world::MapBit>& cell) {
  return cell && cell->bit && cell->bit->solid;
}
// The collision-layer cell under the pixel is there and solid.
bool Solid(double x, double y);
// The collision-layer cell under the pixel is there, solid or not.
bool AnyCell(double x, double y);

// -1, +1, or `keep` when d is 0.
inline int SignOr(double d, int keep) {
  return d > 0 ? 1 : d < 0 ? -1 : keep;
}

// Where the body is: its physics body's position (the truth), else its logical one.
Point Position(const Body& body);
// Its physics velocity, 0 without a physics body.
cpVect Velocity(const Body& body);
// Puts the body (the physics body and the logical copy) at a point.
void PlaceAt(Body& body, const Point& p);
// The physics body's rotation in radians (nothing without one).
void SetAngle(Body& body, double radians);
double Angle(const Body& body);
// The body's and its clip's frame rate.
void SetFps(Body& body, double fps);

// The calm walk: fire released (when asked); a countdown in `freez_time`, then a new choice:
// both sides released (and jump, when asked), one of them held with probability 0.7, and a new
// wait of 150 to 350 frames.
void Wander(Body& body, bool releaseFire, bool releaseJump);

// The live zone holds the point.
bool InLiveZone(double x, double y);

}  // namespace game::ai
