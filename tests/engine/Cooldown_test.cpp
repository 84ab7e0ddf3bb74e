/*
 * Drives cooldowns with hand-fed time steps, so no real clock is involved. One test holds fire
 * through sixty steps and compares the frames that shot. The other walks a single cooldown through
 * start, advance, finish and a changed period.
 */
#include "engine/Cooldown.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::Cooldown;

constexpr double kFrame = 1.0 / 60;

// Holding fire for a second of 60 Hz steps: the frames (0-based) on which a shot goes off.
std::vector<int> ShotsInASecond(Cooldown c) {
  std::vector<int> shots;
  for (int frame = 0; frame < 60; ++frame) {
    // The copy passed in starts ready, so frame 0 shoots. Each frame advances before it tries, so
    // a 0.25 s wait begun on frame 0 has had its 15 steps of 1/60 s by frame 15.
    c.Advance(kFrame);
    if (c.TryStart()) shots.push_back(frame);
  }
  return shots;
}

TEST(Cooldown, LimitsTheRateOfHeldFire) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    double periodSeconds;
    std::vector<int> shots;  // empty: a shot every step
  } cases[] = {
      {"a quarter second", 0.25, {0, 15, 30, 45}},
      {"longer than the second", 2, {0}},
      {"for ever after the first", inf, {0}},
      {"a period of exactly one step", kFrame, {}},
      {"no period", 0, {}},
      {"a negative period", -1, {}},
      {"not a number", nan, {}},
  };
  std::vector<int> everyStep;
  for (int f = 0; f < 60; ++f) everyStep.push_back(f);
  for (const Case& c : cases)
    EXPECT_EQ(ShotsInASecond(Cooldown{c.periodSeconds}), c.shots.empty() ? everyStep : c.shots) << c.what;
}

TEST(Cooldown, StartsFinishesAndShowsProgress) {
  Cooldown c{1.0};
  EXPECT_TRUE(c.Ready()) << "a new cooldown is ready";
  EXPECT_DOUBLE_EQ(c.Progress(), 1);
  c.Start();
  EXPECT_FALSE(c.Ready());
  EXPECT_DOUBLE_EQ(c.Progress(), 0);
  c.Advance(0.25);
  EXPECT_DOUBLE_EQ(c.RemainingSeconds(), 0.75);
  EXPECT_DOUBLE_EQ(c.Progress(), 0.25);
  c.Advance(-5);  // time never runs back
  c.Advance(std::numeric_limits<double>::quiet_NaN());
  EXPECT_DOUBLE_EQ(c.RemainingSeconds(), 0.75);
  EXPECT_FALSE(c.TryStart());
  c.Advance(100);  // a long step banks nothing
  EXPECT_DOUBLE_EQ(c.RemainingSeconds(), 0);
  EXPECT_TRUE(c.TryStart());
  EXPECT_FALSE(c.TryStart());
  c.Finish();
  EXPECT_TRUE(c.Ready());

  c.StartFor(3);  // a longer wait, this once
  c.Advance(1.5);
  // Progress is measured against the 1 s period, not the 3 s wait: with 1.5 s left it is held at
  // 0, and with 0.5 s left it is 0.5.
  EXPECT_DOUBLE_EQ(c.Progress(), 0);
  c.Advance(1.0);
  EXPECT_DOUBLE_EQ(c.Progress(), 0.5);
  // The half second still to run is not changed by the new period, which counts from the next
  // Start.
  c.SetPeriodSeconds(0.5);
  c.Advance(0.5);
  c.Start();
  EXPECT_DOUBLE_EQ(c.RemainingSeconds(), 0.5);
  static_assert(Cooldown{0.5}.Ready(), "usable in constant expressions");
}

}  // namespace
