#pragma once
// The one step that turns a body's virtual pad into motion and shots, and the movers of the
// special models: hoverbikes, drones and the small player slipping into a one-cell opening.
// Velocities are the physics world's, in pixels a second; every rule runs once a frame.
#include "game/Body.h"

namespace game {

class Mover {
 public:
  // Position from physics, contacts, the model's mover, then the shot when fire is held.
  static void Frame(const BodyPtr& body);
  static void MoveControll(const BodyPtr& body);
  // Releases the four directions (not jump or fire).
  static void MoveEnd(Body& body);
  // Sets the body pass's movement hook to Frame.
  static void Install();

 private:
  static void Walk(const BodyPtr& body);
  static void Fire(const BodyPtr& body);
};

class HoverMover {
 public:
  static void HoverMove(Body& body);
};

// Moves a drone in its constructor: one frame's work.
class DroneMove {
 public:
  explicit DroneMove(Body& body);
};

class SmartMover {
 public:
  static void AutoMove(Body& body);
};

}  // namespace game
