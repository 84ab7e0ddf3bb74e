/*
 * Checks a force kept as an angle and a power, whose x and y are worked out and rounded on each
 * read. A read also turns a spinning force, so the order of reads matters. Sums, gravity and
 * random spread are checked on the stored angle and power.
 */
#include "game/logic/Force.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "GameTestSupport.h"

namespace game {
namespace {

TEST(ForceTest, ReadsRoundToHundredthsAndSpinOnEveryRead) {
  struct Case {
    const char* what;
    Force f;
    double x, y;  // read in this order
    double angleAfterDeg;
  };
  const double pi = std::numbers::pi;
  // The spin is applied before the value is worked out: x is read at 45 degrees (0.71), then y at
  // 90 (1). Halves go up on both sides of zero, so -0.125 becomes -0.12.
  const Case cases[] = {
      {"45 degrees, power 2", Force(45, 2), 1.41, 1.41, 45},
      {"straight down", Force(90, 3), 0, 3, 90},
      {"radians", Force(pi, 3, true), -3, 0, 180},
      {"power 0 keeps angle 0 and no spin", Force(30, 0, false, 30), 1 * 0, 0, 0},
      {"a spin of 45 turns it on each read", Force(0, 1, false, 45), 0.71, 1, 90},
      {"halves round upward", Force(0, 0.125), 0.13, 0, 0},
      {"negative halves too", Force(180, 0.125), -0.12, 0, 180},
  };
  for (Case c : cases) {
    EXPECT_NEAR(c.f.x(), c.x, 1e-12) << c.what;
    EXPECT_NEAR(c.f.y(), c.y, 1e-12) << c.what;
    EXPECT_NEAR(std::fmod(c.f.DeegreAngle() + 360, 360), std::fmod(c.angleAfterDeg + 360, 360), 1e-9)
        << c.what;
  }
}

TEST(ForceTest, SumsVectorsAndSwitchesDirection) {
  Force a(0, 3);
  a.angle_adder = 1;  // the sum ignores spin
  a.AddForce(Force(90, 4));
  EXPECT_DOUBLE_EQ(a.power, 5);
  EXPECT_NEAR(a.angle, std::atan2(4, 3), 1e-12);

  Force v;
  v.SetFromVector(3, 4.04);  // 5.032 -> 5.0
  EXPECT_DOUBLE_EQ(v.power, 5);

  Force::GRAVITY = Force(90, 9.8 / 60);
  Force fall = Force::AirMove(Force(0, 1));
  // 1 across and 0.163 down make 1.013, kept as 1.01.
  EXPECT_NEAR(fall.power, 1.01, 1e-12);

  test::ScriptedRandom r({0.5, 0.0});
  Force s = Force::AngSwitch(Force(90, 2), 60);  // the middle of the spread: unchanged
  EXPECT_NEAR(s.DeegreAngle(), 90, 1e-9);
  EXPECT_DOUBLE_EQ(s.power, 2);
  // A draw of 0 gives 90 - 30 = 60 degrees; throwing back negates the power, 2 * 3 = 6, and leaves
  // the angle alone.
  Force back = Force::AngSwitch(Force(90, 2), 60, 3, true);  // the spread's start, thrown back
  EXPECT_NEAR(back.DeegreAngle(), 60, 1e-9);
  EXPECT_DOUBLE_EQ(back.power, -6);

  Force c(10, 4);
  c.CleanForce();
  EXPECT_EQ(c.power, 0);
}

}  // namespace
}  // namespace game
