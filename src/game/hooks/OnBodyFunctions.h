#pragma once
// Body hooks: the four text fields of a body (`fn_onframe`, `fn_onhit`, `fn_ondeath`,
// `fn_onfire`) name small jobs that give a single body type behaviour without a brain of its
// own. Each field has its own table from word to function; a word a table lacks does nothing
// and is noted once per body name and level.
#include "game/Body.h"
#include "game/Bullet.h"

namespace game {

struct OnBodyFunctions {
  static void onFrame(const BodyPtr& body);
  static void onHit(const BodyPtr& body, Bullet* bullet);
  static void onDeath(const BodyPtr& body);
  static void onFire(const BodyPtr& body);

  // Connects the body pass and the bullet hit to these tables; every level start.
  static void Install();
  // Forgets the words noted as unknown.
  static void Reset();
};

// A body's centre and fire point, in world pixels (the fire point mirrored by the facing).
Point BodyCentre(const Body& body);
Point FirePoint(const Body& body);
// A physical bullet whose force was changed moves at that force in the physics world too.
void MatchPhysicsVelocity(Bullet& bullet);

}  // namespace game
