/*
 * Simulates the basketball with Chipmunk. The constructor builds the space, the ball and the fixed
 * shapes; PlaceBall puts the ball down, BallImpulse throws it and Frame advances the world. Bounce
 * comes from the PreSolve callback, which reads each shape's elasticity through its user data.
 * Clean empties the world but keeps the space, which the destructor frees.
 */
#include "minigames/SDJfzx.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace minigames {

namespace {

const double kBall = SDJfzx::kBallElasticity;
const double kBoard = SDJfzx::kBackboardElasticity;

// The user data points at a constant that lives as long as the program, so no shape owns it.
double ElasticityOf(cpShape* s) {
  const auto* e = static_cast<const double*>(cpShapeGetUserData(s));
  return e ? *e : 0;  // the engine's default
}

cpBool PreSolve(cpArbiter* arb, cpSpace*, cpDataPointer) {
  CP_ARBITER_GET_SHAPES(arb, a, b);
  // Set for each touching pair on every step, because Chipmunk would otherwise multiply the two
  // shapes' own values.
  cpArbiterSetRestitution(arb, SDJfzx::MixElasticity(ElasticityOf(a), ElasticityOf(b)));
  cpArbiterSetFriction(arb, 1);
  return cpTrue;
}

void CountArbiter(cpBody*, cpArbiter*, void* data) {
  *static_cast<bool*>(data) = true;
}

void CollectShape(cpBody*, cpShape* shape, void* data) {
  static_cast<std::vector<cpShape*>*>(data)->push_back(shape);
}

}  // namespace

double SDJfzx::MixElasticity(double a, double b) {
  return std::clamp((a + b) / 2, 0.0, 1.0);
}

SDJfzx::SDJfzx(bool, double gs, double screenX) {
  sx_ = gs > 0 ? screenX / gs : 0;
  space_ = cpSpaceNew();
  cpSpaceSetGravity(space_, cpv(0, 980));
  // The ball sleeps after half a second below 8 units per second, and BallAtRest reports that
  // state.
  cpSpaceSetSleepTimeThreshold(space_, 0.5);
  cpSpaceSetIdleSpeedThreshold(space_, 8);
  cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space_);
  handler->preSolveFunc = PreSolve;

  const double mass = M_PI * cz * cz;  // density 1
  ball_ = cpSpaceAddBody(space_, cpBodyNew(mass, cpMomentForCircle(mass, 0, cz, cpvzero)));
  cpBodySetPosition(ball_, cpv(sx_ / 2, H / 2));
  cpShape* circle = cpSpaceAddShape(space_, cpCircleShapeNew(ball_, cz, cpvzero));
  cpShapeSetUserData(circle, const_cast<double*>(&kBall));
  cpShapeSetFriction(circle, 1);

  cpBody* fixed = cpSpaceGetStaticBody(space_);
  cpSpaceAddShape(space_, cpCircleShapeNew(fixed, 1, cpv(backetX, basketLevel)));
  cpSpaceAddShape(space_, cpCircleShapeNew(fixed, 1, cpv(backetX + basketsize, basketLevel)));
  AddBox(walls, basketLevel - 70, 10, 100, &kBoard);
  // The side walls reach two world heights above the screen, where the ceiling closes them off, so
  // a high throw can leave the view and fall back.
  AddBox(-20, -2 * H, 20, 4 * H, nullptr);
  AddBox(sx_, -2 * H, 20, 4 * H, nullptr);
  AddBox(0, H - 20, sx_, 20, nullptr);
  AddBox(0, -2 * H - 20, sx_, 20, nullptr);
}

SDJfzx::~SDJfzx() {
  Clean();
  if (space_) cpSpaceFree(space_);
}

cpShape* SDJfzx::AddBox(double l, double t, double w, double h, const double* elasticity) {
  cpShape* s =
      cpSpaceAddShape(space_, cpBoxShapeNew2(cpSpaceGetStaticBody(space_), cpBBNew(l, t, l + w, t + h), 0));
  cpShapeSetUserData(s, const_cast<double*>(elasticity));
  return s;
}

void SDJfzx::PlaceBall(double x, double y) {
  if (!ball_) return;
  cpBodySetPosition(ball_, cpv(x, y));
  cpBodySetVelocity(ball_, cpvzero);
  cpBodyActivate(ball_);
  // Updates the space's index of shape bounds, which would otherwise still hold the old place.
  cpSpaceReindexShapesForBody(space_, ball_);
}

void SDJfzx::BallImpulse(double angle, double pow) {
  if (!ball_) return;
  // With a mass of 1 the impulse equals the change in speed: a world 500 wide and a pow of 0.5
  // give 750 units per second.
  cpBodySetMass(ball_, 1);
  cpBodySetMoment(ball_, cpMomentForCircle(1, 0, cz, cpvzero));
  cpBodyActivate(ball_);
  const double length = sx_ * pow * 3;
  cpBodyApplyImpulseAtLocalPoint(ball_, cpv(std::cos(angle) * length, std::sin(angle) * length), cpvzero);
  cpBodySetAngularVelocity(ball_, -20 * pow);
}

void SDJfzx::Frame() {
  if (!space_) return;
  // A step may move the ball at most half its radius, so it never jumps through the backboard.
  int steps = 1;
  if (ball_) {
    const double travel = cpvlength(cpBodyGetVelocity(ball_)) * kStep;
    // At 1500 units per second the ball travels 25 units a frame; cut into pieces of 9.5 at most,
    // that makes 3 steps.
    steps = std::clamp(static_cast<int>(std::ceil(travel / (cz / 2))), 1, 16);
  }
  const double dt = kStep / steps;
  for (int i = 0; i < steps; ++i) cpSpaceStep(space_, dt);
  if (!ball_ || cpBodyIsSleeping(ball_)) return;
  touching_ = false;
  cpBodyEachArbiter(ball_, CountArbiter, &touching_);
  if (touching_ && cpBodyGetAngularVelocity(ball_) != 0) {  // setting a spin wakes the ball
    // Rolling resistance: the spin falls by mu g / r a second while the ball touches something.
    const double w = cpBodyGetAngularVelocity(ball_);
    // About 0.086 radians per second each frame; a smaller spin becomes 0 rather than changing
    // sign.
    const double loss = kRollingFriction * 980 / cz * kStep;
    cpBodySetAngularVelocity(ball_, std::abs(w) <= loss ? 0 : w - std::copysign(loss, w));
  }
}

void SDJfzx::Clean() {
  if (!space_) return;
  // Shapes are collected first because removing them while Chipmunk walks the body's list would
  // break the walk. They go before the ball's body, which they refer to.
  std::vector<cpShape*> shapes;
  if (ball_) cpBodyEachShape(ball_, CollectShape, &shapes);
  cpBodyEachShape(cpSpaceGetStaticBody(space_), CollectShape, &shapes);
  for (cpShape* s : shapes) {
    cpSpaceRemoveShape(space_, s);
    cpShapeFree(s);
  }
  if (ball_) {
    cpSpaceRemoveBody(space_, ball_);
    cpBodyFree(ball_);
    ball_ = nullptr;
  }
}

}  // namespace minigames
