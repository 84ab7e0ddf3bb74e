/*
 * Holds a force as an angle in radians and a power, and goes through components only to add or
 * read it. Powers and components are rounded to fixed steps.
 */
#include "game/logic/Force.h"

#include <cmath>
#include <numbers>

#include "shell/Rnd.h"

namespace game {

// 90 degrees points down, since y grows downward.
Force Force::GRAVITY{90, 9.8 / 60};

namespace {
constexpr double kDeg = std::numbers::pi / 180;
}

double RoundTo(double v, double step) {
  // Halves go up, also below zero: -2.5 at step 1 gives -2.
  return std::floor(v / step + 0.5) * step;
}

Force::Force(double dir, double pwr, bool inRad, double adder) {
  // With no power the direction is dropped and the defaults stay.
  if (pwr == 0) return;
  angle = inRad ? dir : dir * kDeg;
  power = pwr;
  if (adder != 0) angle_adder = adder * kDeg;
}

double Force::x() {
  // Reading a component turns the force when a turn rate is set, so each call to x or y advances
  // the angle once.
  if (angle_adder != 0) angle += angle_adder;
  return RoundTo(std::cos(angle) * power, 0.01);
}

double Force::y() {
  if (angle_adder != 0) angle += angle_adder;
  return RoundTo(std::sin(angle) * power, 0.01);
}

double Force::DeegreAngle() const {
  return angle / kDeg;
}

void Force::SetFromVector(double vx, double vy) {
  angle = std::atan2(vy, vx);
  power = RoundTo(std::hypot(vx, vy), 0.1);
}

void Force::AddForce(const Force& other) {
  const double sx = std::cos(angle) * power + std::cos(other.angle) * other.power;
  const double sy = std::sin(angle) * power + std::sin(other.angle) * other.power;
  angle = std::atan2(sy, sx);
  power = RoundTo(std::hypot(sx, sy), 0.01);
}

Force Force::AirMove(const Force& f) {
  Force out = f;
  out.AddForce(GRAVITY);
  return out;
}

Force Force::AngSwitch(const Force& f, double spread, double powerFactor, bool reflect) {
  // A spread of 20 around 90 starts at 80, and a random value of 0.5 gives 90 again.
  const double dir = f.DeegreAngle() - spread / 2 + spread * shell::Rnd();
  // Negative power reverses the direction without changing the angle: power 4 at factor 0.5
  // becomes -2. The turn rate is not carried over.
  return Force(dir, reflect ? -f.power * powerFactor : f.power);
}

}  // namespace game
