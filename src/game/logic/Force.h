#pragma once
// A polar vector in pixels a frame: what bullets, particles, pick-ups and trigger actions move by.
// A spinning force turns by `angle_adder` at every read of x or y, so two reads in one move
// turn it twice.
namespace game {

class Force {
 public:
  double angle = 0;  // radians, 0 to the right, positive downward
  double power = 0;  // pixels a frame
  double angle_adder = 0;

  // Gravity a frame: 90 degrees, the map's gravity / 60. Set at every level start.
  static Force GRAVITY;

  // `dir` and `adder` in degrees unless `inRad` (the adder is always in degrees); a force of
  // power 0 keeps angle 0 and no spin.
  explicit Force(double dir = 0, double pwr = 0, bool inRad = false, double adder = 0);

  double x();  // turns a spinning force first; rounded to 0.01
  double y();
  double DeegreAngle() const;
  void SetFromVector(double vx, double vy);
  // The vector sum, from the angles and powers as they stand (no spin).
  void AddForce(const Force& other);
  void CleanForce() { power = 0; }

  static Force AirMove(const Force& f);
  // A new force turned by a random amount within `spread` degrees around f's direction; with
  // `reflect` it points back with f's power times `powerFactor`.
  static Force AngSwitch(const Force& f, double spread, double powerFactor = 1, bool reflect = false);
};

// v rounded to the nearest multiple of `step`, halves upward.
double RoundTo(double v, double step);

}  // namespace game
