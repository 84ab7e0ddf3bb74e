#include "engine/FramePacer.h"

#include <gtest/gtest.h>

namespace {

// A 600-tick second at 60 frames: one frame every 10 ticks, from tick 1000.
TEST(FramePacer, KeepsAFixedGridAndDropsWholeSlotsWhenLate) {
  struct Step {
    uint64_t frameEnds;  // when the frame's work finished
    uint64_t deadline;   // the next frame starts here
    uint64_t dropped;    // slots skipped so far
  } steps[] = {
      {1003, 1010, 0},                   // on time
      {1012, 1020, 0},                   // a little late: the grid does not move
      {1027, 1030, 0}, {1041, 1040, 0},  // late, but inside the next slot: at once
      {1075, 1070, 2},                   // slots 1050 and 1060 went by whole
      {1071, 1080, 2},
  };
  engine::FramePacer pacer(600, 60, 1000);
  EXPECT_DOUBLE_EQ(pacer.Period(), 10);
  for (const Step& s : steps) {
    EXPECT_EQ(pacer.NextDeadline(s.frameEnds), s.deadline) << "frame ending at " << s.frameEnds;
    EXPECT_EQ(pacer.Dropped(), s.dropped);
  }
}

TEST(FramePacer, DoesNotDriftOverAMinute) {
  // A counter whose rate is not a multiple of 60: rounding must not add up.
  engine::FramePacer pacer(1'000'003, 60, 0);
  uint64_t deadline = 0;
  for (int frame = 0; frame < 3600; ++frame) deadline = pacer.NextDeadline(deadline);
  EXPECT_NEAR(static_cast<double>(deadline), 60 * 1'000'003.0, 1.0);
  EXPECT_EQ(pacer.Dropped(), 0u);
}

}  // namespace
