#pragma once
// The one-threaded frame loop: a fixed 60 Hz frame on a frame-counted clock.
// Per frame: input (fed by the platform), due timers, queued completions, frame listeners,
// the animation clock, then drawing. Every list here may change while it runs: an entry
// added during a pass starts with the next frame, an entry removed is never called again.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace engine {

using ListenerId = uint64_t;
using TimerId = uint64_t;

class Loop {
 public:
  static constexpr int kFrameRate = 60;
  static constexpr double kFrameMs = 1000.0 / kFrameRate;

  ListenerId AddFrameListener(std::function<void()> fn);
  void RemoveFrameListener(ListenerId id);
  bool HasFrameListener(ListenerId id) const;

  // One-shot timer after `ms`; a repeating timer every `ms`, `repeatCount` times (0 = for ever).
  // The handler of a repeating timer gets the number of the tick (1-based).
  TimerId SetTimeout(double ms, std::function<void()> fn);
  TimerId SetInterval(double ms, std::function<void(int tick)> fn, int repeatCount = 0);
  void ClearTimer(TimerId id);
  bool HasTimer(TimerId id) const;

  // A completion (load finished, reply arrived) runs at the next pump, never inside the caller.
  void Post(std::function<void()> fn);

  // Runs one frame of work: timers, completions, listeners; then advances the clock by one frame.
  void RunFrame();

  uint64_t FrameCount() const { return frame_; }
  double NowMs() const { return now_; }

  // Drops every listener, timer and completion (tests; a full reset).
  void Clear();

 private:
  struct Timer {
    double due = 0, interval = 0;
    int repeat = 0, ticks = 0;
    bool repeating = false;
    std::function<void()> once;
    std::function<void(int)> each;
  };
  void RunTimers();
  void RunCompletions();
  void RunListeners();

  uint64_t next_id_ = 1;
  uint64_t frame_ = 0;
  double now_ = 0;
  std::map<ListenerId, std::function<void()>> listeners_;  // ordered by id = order of adding
  std::map<TimerId, Timer> timers_;
  std::vector<std::function<void()>> completions_;
};

}  // namespace engine
