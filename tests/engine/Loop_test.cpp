#include "engine/Loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Loop;

TEST(Loop, ClockCountsFrames) {
  Loop loop;
  EXPECT_EQ(loop.FrameCount(), 0u);
  EXPECT_DOUBLE_EQ(loop.NowMs(), 0);
  for (int i = 0; i < 90; ++i) loop.RunFrame();
  EXPECT_EQ(loop.FrameCount(), 90u);
  EXPECT_DOUBLE_EQ(loop.NowMs(), 1500);  // 90 frames at 60 Hz
}

TEST(Loop, FrameOrderIsTimersThenCompletionsThenListeners) {
  Loop loop;
  std::vector<std::string> seen;
  loop.AddFrameListener([&] { seen.push_back("listener"); });
  loop.Post([&] { seen.push_back("completion"); });
  loop.SetTimeout(0, [&] { seen.push_back("timer"); });
  loop.RunFrame();
  EXPECT_EQ(seen, (std::vector<std::string>{"timer", "completion", "listener"}));
}

TEST(Loop, ListenersRunInOrderOfAdding) {
  Loop loop;
  std::string seen;
  loop.AddFrameListener([&] { seen += "a"; });
  loop.AddFrameListener([&] { seen += "b"; });
  loop.AddFrameListener([&] { seen += "c"; });
  loop.RunFrame();
  loop.RunFrame();
  EXPECT_EQ(seen, "abcabc");
}

TEST(Loop, ListenersChangedWhileTheyRun) {
  Loop loop;
  std::string seen;
  engine::ListenerId self = 0, later = 0;
  loop.AddFrameListener([&] {
    seen += "a";
    if (loop.FrameCount() == 0) loop.AddFrameListener([&] { seen += "n"; });  // starts next frame
    if (loop.FrameCount() == 1) loop.RemoveFrameListener(later);              // never runs again
  });
  self = loop.AddFrameListener([&] {
    seen += "s";
    loop.RemoveFrameListener(self);  // removes itself while running
  });
  later = loop.AddFrameListener([&] { seen += "l"; });
  loop.RunFrame();  // a s l; n is added
  loop.RunFrame();  // a (removes l) n
  loop.RunFrame();  // a n
  EXPECT_EQ(seen, "aslanan");
  EXPECT_FALSE(loop.HasFrameListener(self));
  EXPECT_FALSE(loop.HasFrameListener(later));
}

TEST(Loop, OneShotTimerFiresOnceWhenDue) {
  struct Case {
    double ms;
    uint64_t frame;  // the frame (0-based) during which it fires
  } cases[] = {{0, 0}, {-5, 0}, {1, 1}, {16.6, 1}, {100, 6}, {1000, 60}};
  for (const Case& c : cases) {
    Loop loop;
    std::vector<uint64_t> fired;
    engine::TimerId id = loop.SetTimeout(c.ms, [&] { fired.push_back(loop.FrameCount()); });
    for (int i = 0; i < 70; ++i) loop.RunFrame();
    EXPECT_EQ(fired, std::vector<uint64_t>{c.frame}) << c.ms << " ms";
    EXPECT_FALSE(loop.HasTimer(id));
  }
}

TEST(Loop, RepeatingTimerWithCountStopsAfterItsTicks) {
  Loop loop;
  std::vector<int> ticks;
  std::vector<uint64_t> frames;
  engine::TimerId id = loop.SetInterval(
      500,
      [&](int tick) {
        ticks.push_back(tick);
        frames.push_back(loop.FrameCount());
      },
      4);
  for (int i = 0; i < 400; ++i) loop.RunFrame();
  EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(frames, (std::vector<uint64_t>{30, 60, 90, 120}));
  EXPECT_FALSE(loop.HasTimer(id));
}

TEST(Loop, RepeatingTimerWithoutCountGoesOnAndNeverRunsFasterThanTheFrames) {
  Loop loop;
  int ticks = 0;
  loop.SetInterval(0, [&](int) { ++ticks; });
  for (int i = 0; i < 10; ++i) loop.RunFrame();
  EXPECT_EQ(ticks, 9);  // one a frame, from the frame after it was set
}

TEST(Loop, TimerClearedFromItsOwnHandlerNeverRunsAgain) {
  Loop loop;
  std::vector<int> ticks;
  engine::TimerId id = 0;
  id = loop.SetInterval(100, [&](int tick) {
    ticks.push_back(tick);
    if (tick == 2) loop.ClearTimer(id);
  });
  for (int i = 0; i < 100; ++i) loop.RunFrame();
  EXPECT_EQ(ticks, (std::vector<int>{1, 2}));
  EXPECT_FALSE(loop.HasTimer(id));
}

TEST(Loop, TimerClearedByAnEarlierHandlerOfTheSamePassIsNotCalled) {
  Loop loop;
  bool secondRan = false;
  engine::TimerId second = 0;
  loop.SetTimeout(50, [&] { loop.ClearTimer(second); });
  second = loop.SetTimeout(50, [&] { secondRan = true; });
  for (int i = 0; i < 10; ++i) loop.RunFrame();
  EXPECT_FALSE(secondRan);
}

TEST(Loop, TimerSetByAHandlerWaitsForTheNextFrameEvenWhenDue) {
  Loop loop;
  std::vector<uint64_t> fired;
  loop.SetTimeout(0, [&] { loop.SetTimeout(0, [&] { fired.push_back(loop.FrameCount()); }); });
  loop.RunFrame();
  EXPECT_TRUE(fired.empty());
  loop.RunFrame();
  EXPECT_EQ(fired, std::vector<uint64_t>{1});
}

TEST(Loop, CompletionPostedByACompletionRunsNextFrame) {
  Loop loop;
  std::string seen;
  loop.Post([&] {
    seen += "1";
    loop.Post([&] { seen += "2"; });
  });
  loop.Post([&] { seen += "b"; });
  loop.RunFrame();
  EXPECT_EQ(seen, "1b");
  loop.RunFrame();
  EXPECT_EQ(seen, "1b2");
  loop.RunFrame();
  EXPECT_EQ(seen, "1b2");
}

TEST(Loop, CompletionNeverRunsInsideTheCaller) {
  Loop loop;
  bool ran = false;
  loop.Post([&] { ran = true; });
  EXPECT_FALSE(ran);
  loop.RunFrame();
  EXPECT_TRUE(ran);
}

TEST(Loop, ClearDropsEverything) {
  Loop loop;
  int calls = 0;
  loop.AddFrameListener([&] { ++calls; });
  loop.SetInterval(10, [&](int) { ++calls; });
  loop.Post([&] { ++calls; });
  loop.Clear();
  for (int i = 0; i < 5; ++i) loop.RunFrame();
  EXPECT_EQ(calls, 0);
}

}  // namespace
