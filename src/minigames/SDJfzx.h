#pragma once
// The basketball's physics world, in world units (one unit is gs screen pixels, y grows
// downward, the world is 304 units high): the ball, the two rim points, the backboard, two walls,
// the floor and the ceiling, under a gravity of 980 units per second squared.
//
// The materials' elasticities are mixed as the mean of the two, kept in 0..1 (a missing value
// counts as 0): the ball's 1.4 gives 0.7 against the floor and 0.45 against the backboard's -0.5.
// Friction is 1. The ball's rolling friction is a loss of spin while it touches something.
#include <chipmunk/chipmunk.h>

namespace minigames {

class SDJfzx {
 public:
  static constexpr double H = 304;  // world height
  static constexpr double cz = 19;  // ball radius
  static constexpr double basketLevel = 0.4 * H;
  static constexpr double backetX = 35;     // the near rim point
  static constexpr double basketsize = 44;  // rim to rim
  static constexpr double walls = 20;       // the backboard's left edge
  static constexpr double bplace = basketLevel - 80;
  static constexpr double kBallElasticity = 1.4;
  static constexpr double kBackboardElasticity = -0.5;
  static constexpr double kRollingFriction = 0.1;
  static constexpr double kStep = 1.0 / 60;

  SDJfzx(bool debug, double gs, double screenX);
  ~SDJfzx();
  SDJfzx(const SDJfzx&) = delete;
  SDJfzx& operator=(const SDJfzx&) = delete;

  // Mass 1 (its moment to match), an impulse of sx x pow x 3 along `angle`, and a spin of
  // -20 x pow radians per second.
  void BallImpulse(double angle, double pow);
  // One step of 1/60 s (cut into substeps short enough that the ball cannot cross a wall).
  void Frame();
  // Removes every body and shape; the world is empty afterwards.
  void Clean();

  // The elasticity of a pair as the world mixes it.
  static double MixElasticity(double a, double b);

  cpBody* Ball() const { return ball_; }
  cpSpace* Space() const { return space_; }
  double sx() const { return sx_; }
  bool BallAtRest() const { return ball_ && cpBodyIsSleeping(ball_); }
  // The ball's place and speed (world units).
  void PlaceBall(double x, double y);

 private:
  cpShape* AddBox(double l, double t, double w, double h, const double* elasticity);
  cpSpace* space_ = nullptr;
  cpBody* ball_ = nullptr;
  double sx_ = 0;
  bool touching_ = false;
};

}  // namespace minigames
