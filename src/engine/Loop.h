#pragma once
// The one-threaded frame loop: a fixed 60 Hz frame on a frame-counted clock, the frame time,
// counted in milliseconds. Per frame: input (fed by the platform), due timers, queued
// completions, frame listeners; the engine then advances the stages' animation clocks and draws.
//
// Its timers are the application's (waits between screens, polling): they run whatever a stage
// does. Anything that belongs to play and must stop when its stage pauses goes on the stage's
// juggler instead (engine/Juggler.h, in seconds).
//
// Every registration returns a handle (engine/Handle.h) that unregisters when destroyed. Every
// list may change while it runs: an entry added during a pass starts with the next frame, an
// entry removed is never called again. A callback may even destroy the loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Handle.h"

namespace engine {

struct FrameListenerTag;
struct LoopTimerTag;
using FrameHandle = Handle<FrameListenerTag>;
using TimerHandle = Handle<LoopTimerTag>;

class Loop {
 public:
  static constexpr int kFrameRate = 60;
  static constexpr double kFrameMs = 1000.0 / kFrameRate;
  static constexpr double kFrameSeconds = 1.0 / kFrameRate;

  Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;
  ~Loop();

  // Runs once a frame until the handle goes.
  FrameHandle AddFrameListener(std::function<void()> fn);

  // A one-shot timer after `delayMs`; a repeating timer every `periodMs` (at least one frame),
  // `repeatCount` times (0 = for ever). A repeating timer's handler gets the tick's number, from 1.
  TimerHandle SetTimeout(double delayMs, std::function<void()> fn);
  TimerHandle SetInterval(double periodMs, std::function<void(int tick)> fn, int repeatCount = 0);

  // A completion (load finished, reply arrived) runs at the next pump, never inside the caller.
  void Post(std::function<void()> fn);

  // Runs one frame of work: timers, completions, listeners; then the clock moves one frame on.
  void RunFrame();

  uint64_t FrameCount() const { return frame_; }
  double FrameTimeMs() const { return core_->nowMs; }

  // Drops every listener, timer and completion (tests; a full reset). Their handles go inactive.
  void Clear();

 private:
  struct Timer {
    double dueMs = 0, periodMs = 0;
    int repeat = 0, ticks = 0;
    bool repeating = false;
    std::function<void()> once;
    std::function<void(int)> each;
  };
  struct Timers : Registry {
    std::map<uint64_t, Timer> timers;
    uint64_t next = 1;
    double nowMs = 0;
    bool dead = false;
    void Unregister(uint64_t id) override { timers.erase(id); }
    bool Registered(uint64_t id) const override { return timers.count(id) != 0; }
  };
  // Each step returns false when the loop was destroyed meanwhile.
  static bool RunTimers(const std::shared_ptr<Timers>& core);

  uint64_t frame_ = 0;
  std::shared_ptr<Timers> core_;
  CallbackList<FrameListenerTag> listeners_;
  std::shared_ptr<std::vector<std::function<void()>>> completions_;
};

}  // namespace engine
