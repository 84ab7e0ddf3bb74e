/*
 * Drives engine::Loop by hand and checks when its callbacks run and how the returned handles end
 * them. Each test that runs a loop builds its own and steps it with RunFrame, so time is counted
 * in frames of 1/60 second. Callbacks write into locals captured by reference, which are then
 * compared with an expected order, count or frame number. Dropping a handle ends its registration,
 * so handles are kept in named variables even where nothing reads them again.
 */
#include "engine/Loop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using engine::Loop;

TEST(Loop, ClockCountsFrames) {
  Loop loop;
  EXPECT_EQ(loop.FrameCount(), 0u);
  EXPECT_DOUBLE_EQ(loop.FrameTimeMs(), 0);
  for (int i = 0; i < 90; ++i) loop.RunFrame();
  EXPECT_EQ(loop.FrameCount(), 90u);
  EXPECT_DOUBLE_EQ(loop.FrameTimeMs(), 1500);  // 90 frames at 60 Hz
}

// Registered in a different order from the one expected, so the result cannot come from the order
// of adding.
TEST(Loop, FrameOrderIsTimersThenCompletionsThenListeners) {
  Loop loop;
  std::vector<std::string> seen;
  auto listener = loop.AddFrameListener([&] { seen.push_back("listener"); });
  loop.Post([&] { seen.push_back("completion"); });
  auto timer = loop.SetTimeout(0, [&] { seen.push_back("timer"); });
  loop.RunFrame();
  EXPECT_EQ(seen, (std::vector<std::string>{"timer", "completion", "listener"}));
}

TEST(Loop, ListenersRunInOrderOfAdding) {
  Loop loop;
  std::string seen;
  auto a = loop.AddFrameListener([&] { seen += "a"; });
  auto b = loop.AddFrameListener([&] { seen += "b"; });
  auto c = loop.AddFrameListener([&] { seen += "c"; });
  loop.RunFrame();
  loop.RunFrame();
  EXPECT_EQ(seen, "abcabc");
}

TEST(Loop, ListenersChangedWhileTheyRun) {
  Loop loop;
  std::string seen;
  // Declared ahead of the lambdas, which reset or assign them by reference while the loop is
  // calling the listeners.
  engine::FrameHandle self, later, added;
  auto first = loop.AddFrameListener([&] {
    seen += "a";
    // The count goes up after a frame's callbacks, so it still reads 0 throughout the first
    // RunFrame.
    if (loop.FrameCount() == 0) added = loop.AddFrameListener([&] { seen += "n"; });  // starts next frame
    if (loop.FrameCount() == 1) later.Reset();                                        // never runs again
  });
  self = loop.AddFrameListener([&] {
    seen += "s";
    self.Reset();  // removes itself while running
  });
  later = loop.AddFrameListener([&] { seen += "l"; });
  loop.RunFrame();  // a s l; n is added
  loop.RunFrame();  // a (removes l) n
  loop.RunFrame();  // a n
  EXPECT_EQ(seen, "aslanan");
  EXPECT_FALSE(self.Active());
  EXPECT_FALSE(later.Active());
  EXPECT_TRUE(added.Active());
}

TEST(Loop, OneShotTimerFiresOnceWhenDue) {
  struct Case {
    double ms;
    uint64_t frame;  // the frame (0-based) during which it fires
  } cases[] = {{0, 0}, {-5, 0}, {1, 1}, {16.6, 1}, {100, 6}, {1000, 60}};
  // Frame n has the time n * 1000 / 60 ms, and a timer fires in the first frame at or past its due
  // time. So 16.6 ms waits for frame 1 at 16.67, and 100 ms falls exactly on frame 6. A negative
  // delay counts as 0.
  for (const Case& c : cases) {
    Loop loop;
    std::vector<uint64_t> fired;
    engine::TimerHandle timer = loop.SetTimeout(c.ms, [&] { fired.push_back(loop.FrameCount()); });
    // Runs past frame 60, where the longest case fires, and leaves the shorter ones room to show a
    // second firing.
    for (int i = 0; i < 70; ++i) loop.RunFrame();
    EXPECT_EQ(fired, std::vector<uint64_t>{c.frame}) << c.ms << " ms";
    EXPECT_FALSE(timer.Active());
  }
}

TEST(Loop, RepeatingTimerWithCountStopsAfterItsTicks) {
  Loop loop;
  std::vector<int> ticks;
  std::vector<uint64_t> frames;
  engine::TimerHandle timer = loop.SetInterval(
      500,
      [&](int tick) {
        ticks.push_back(tick);
        frames.push_back(loop.FrameCount());
      },
      4);
  // 500 ms is 30 frames, so 400 frames have room for 13 ticks; the count of 4 is what ends the
  // timer.
  for (int i = 0; i < 400; ++i) loop.RunFrame();
  EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(frames, (std::vector<uint64_t>{30, 60, 90, 120}));
  EXPECT_FALSE(timer.Active());
}

TEST(Loop, RepeatingTimerWithoutCountGoesOnAndNeverRunsFasterThanTheFrames) {
  Loop loop;
  int ticks = 0;
  // Unlike a timeout of 0, which fires in the frame about to run, an interval of 0 skips frame 0
  // and ticks in frames 1 to 9.
  auto timer = loop.SetInterval(0, [&](int) { ++ticks; });
  for (int i = 0; i < 10; ++i) loop.RunFrame();
  EXPECT_EQ(ticks, 9);  // one a frame, from the frame after it was set
}

TEST(Loop, TimerClearedFromItsOwnHandlerNeverRunsAgain) {
  Loop loop;
  std::vector<int> ticks;
  engine::TimerHandle timer;
  // 100 ms is 6 frames, so without the reset the 100 frames below would give 16 ticks.
  timer = loop.SetInterval(100, [&](int tick) {
    ticks.push_back(tick);
    if (tick == 2) timer.Reset();
  });
  for (int i = 0; i < 100; ++i) loop.RunFrame();
  EXPECT_EQ(ticks, (std::vector<int>{1, 2}));
  EXPECT_FALSE(timer.Active());
}

// Both timers are due at 50 ms, which is frame 3. The second is already due when the first resets
// it, so the loop has to check again just before each call.
TEST(Loop, TimerClearedByAnEarlierHandlerOfTheSamePassIsNotCalled) {
  Loop loop;
  bool secondRan = false;
  engine::TimerHandle second;
  auto first = loop.SetTimeout(50, [&] { second.Reset(); });
  second = loop.SetTimeout(50, [&] { secondRan = true; });
  for (int i = 0; i < 10; ++i) loop.RunFrame();
  EXPECT_FALSE(secondRan);
}

TEST(Loop, TimerSetByAHandlerWaitsForTheNextFrameEvenWhenDue) {
  Loop loop;
  std::vector<uint64_t> fired;
  // Kept outside the handler: a handle local to it would end the new timer as soon as the handler
  // returned.
  engine::TimerHandle inner;
  auto outer =
      loop.SetTimeout(0, [&] { inner = loop.SetTimeout(0, [&] { fired.push_back(loop.FrameCount()); }); });
  // If new timers joined the pass that is running, a handler that keeps setting a timeout of 0
  // would hold the frame forever.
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
  // Queued before "2", which is posted only once the first completion runs, so "b" still belongs
  // to the first frame.
  loop.Post([&] { seen += "b"; });
  loop.RunFrame();
  EXPECT_EQ(seen, "1b");
  loop.RunFrame();
  EXPECT_EQ(seen, "1b2");
  // One more frame shows that a completion is gone once it has run.
  loop.RunFrame();
  EXPECT_EQ(seen, "1b2");
}

// Post only queues, so a caller can finish its own work before the callback sees any of it.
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
  auto listener = loop.AddFrameListener([&] { ++calls; });
  auto timer = loop.SetInterval(10, [&](int) { ++calls; });
  loop.Post([&] { ++calls; });
  loop.Clear();
  // The interval would be due from frame 1 and the other two in frame 0, so five frames would show
  // any survivor.
  for (int i = 0; i < 5; ++i) loop.RunFrame();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(listener.Active());
  EXPECT_FALSE(timer.Active());
}

// ---------------------------------------------------------------- handles

// The handle types of different owners do not mix, and none can be copied or dropped silently.
static_assert(!std::is_copy_constructible_v<engine::FrameHandle>);
static_assert(!std::is_copy_assignable_v<engine::TimerHandle>);
// A move that cannot throw lets a std::vector of handles grow without losing some of them half
// way.
static_assert(std::is_nothrow_move_constructible_v<engine::TimerHandle>);
static_assert(!std::is_constructible_v<engine::TimerHandle, engine::FrameHandle&&>);
static_assert(!std::is_assignable_v<engine::FrameHandle&, engine::TimerHandle&&>);

TEST(LoopHandles, DroppingTheHandleEndsTheRegistration) {
  Loop loop;
  int frames = 0, timeouts = 0, ticks = 0;
  {
    auto listener = loop.AddFrameListener([&] { ++frames; });
    auto timeout = loop.SetTimeout(100, [&] { ++timeouts; });
    auto interval = loop.SetInterval(10, [&](int) { ++ticks; });
    loop.RunFrame();
    loop.RunFrame();
  }
  for (int i = 0; i < 20; ++i) loop.RunFrame();
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(timeouts, 0);
  // The interval ticks in frame 1, the second and last frame before the block ends. The timeout
  // would be due in frame 6, long after its handle has gone.
  EXPECT_EQ(ticks, 1);
}

TEST(LoopHandles, MovingAHandleKeepsOneRegistrationAndAssigningOverOneEndsIt) {
  Loop loop;
  std::string seen;
  engine::FrameHandle held = loop.AddFrameListener([&] { seen += "a"; });
  engine::FrameHandle moved = std::move(held);
  EXPECT_FALSE(held.Active());
  EXPECT_TRUE(moved.Active());
  loop.RunFrame();
  // The right side is evaluated first, so for a moment both listeners are registered; no frame
  // runs in between, and "a" is not called again.
  moved = loop.AddFrameListener([&] { seen += "b"; });  // "a" ends here
  loop.RunFrame();
  held.Reset();  // an empty handle: nothing happens
  EXPECT_EQ(seen, "ab");
}

TEST(LoopHandles, AHandleThatOutlivesItsLoopDoesNothing) {
  // Declared outside the loop's block so that they are destroyed after it.
  engine::FrameHandle listener;
  engine::TimerHandle timer;
  {
    Loop loop;
    listener = loop.AddFrameListener([] {});
    timer = loop.SetTimeout(10, [] {});
    EXPECT_TRUE(listener.Active());
  }
  EXPECT_FALSE(listener.Active());
  EXPECT_FALSE(timer.Active());
  listener.Reset();
  // timer goes out of scope here, after its loop: asan would see a use after free
}

TEST(LoopHandles, ALoopDestroyedByItsOwnCallbackStopsThere) {
  struct Case {
    const char* where;
    int kind;  // 0 frame listener, 1 timer, 2 completion
  } cases[] = {{"frame listener", 0}, {"timer", 1}, {"completion", 2}};
  for (const Case& c : cases) {
    auto loop = std::make_unique<Loop>();
    int after = 0;
    engine::FrameHandle listener, next;
    engine::TimerHandle timer, nextTimer;
    // Destroys the loop while its RunFrame is still on the stack, so RunFrame must not touch a
    // member once such a callback returns.
    auto destroy = [&] { loop.reset(); };
    if (c.kind == 0) listener = loop->AddFrameListener(destroy);
    if (c.kind == 1) timer = loop->SetTimeout(0, destroy);
    if (c.kind == 2) loop->Post(destroy);
    // The followers are registered after the destroying callback, and both are due in this frame.
    // Timers run first: a destroying listener or completion comes after nextTimer and leaves 1, a
    // destroying timer comes before it and leaves 0.
    nextTimer = loop->SetTimeout(0, [&] { ++after; });
    next = loop->AddFrameListener([&] { ++after; });
    loop->RunFrame();
    EXPECT_EQ(loop, nullptr) << c.where;
    // What came after the callback in the same frame never ran on the dead loop.
    EXPECT_EQ(after, c.kind == 0 ? 1 : (c.kind == 1 ? 0 : 1)) << c.where;
    EXPECT_FALSE(next.Active()) << c.where;
  }
}

}  // namespace
