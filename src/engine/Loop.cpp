/*
 * Runs the game's work one frame at a time: RunFrame fires due timers, then posted completions,
 * then frame listeners, and last moves the clock on. Timers live in a core object shared with
 * their handles, and RunFrame holds its own reference to it. A callback may therefore destroy the
 * loop: the destructor marks the core dead, and RunFrame reads that mark before it touches a
 * member again.
 */
#include "engine/Loop.h"

#include <algorithm>

namespace engine {

Loop::Loop()
    : core_(std::make_shared<Timers>()),
      completions_(std::make_shared<std::vector<std::function<void()>>>()) {}

Loop::~Loop() {
  core_->dead = true;
  core_->timers.clear();
  completions_->clear();
}

FrameHandle Loop::AddFrameListener(std::function<void()> fn) {
  return listeners_.Add(std::move(fn));
}

TimerHandle Loop::SetTimeout(double delayMs, std::function<void()> fn) {
  uint64_t id = core_->next++;
  Timer t;
  t.dueMs = core_->nowMs + std::max(0.0, delayMs);
  t.once = std::move(fn);
  core_->timers.emplace(id, std::move(t));
  return TimerHandle(core_, id);
}

TimerHandle Loop::SetInterval(double periodMs, std::function<void(int)> fn, int repeatCount) {
  uint64_t id = core_->next++;
  Timer t;
  t.periodMs = std::max(kFrameMs, periodMs);
  t.dueMs = core_->nowMs + t.periodMs;
  t.repeat = repeatCount;
  t.repeating = true;
  t.each = std::move(fn);
  core_->timers.emplace(id, std::move(t));
  return TimerHandle(core_, id);
}

void Loop::Post(std::function<void()> fn) {
  completions_->push_back(std::move(fn));
}

bool Loop::RunTimers(const std::shared_ptr<Timers>& core) {
  // Ids taken now: timers set by a handler wait for the next frame even when already due.
  std::vector<uint64_t> due;
  // The tolerance absorbs rounding: an interval's due time grows by repeated addition, the clock
  // comes from one multiplication.
  for (auto& [id, t] : core->timers)
    if (t.dueMs <= core->nowMs + 1e-6) due.push_back(id);
  for (uint64_t id : due) {
    auto it = core->timers.find(id);
    if (it == core->timers.end()) continue;  // cleared by an earlier handler
    Timer& t = it->second;
    if (!t.repeating) {
      auto fn = std::move(t.once);
      core->timers.erase(it);
      if (fn) fn();
    } else {
      int tick = ++t.ticks;
      bool last = t.repeat > 0 && tick >= t.repeat;
      // Counted from the last due time, not from now, so waiting for whole frames does not add up:
      // a 25 ms interval set at 0 is due at 25, 50 and 75 and fires at about 33.3, 50 and 83.3.
      t.dueMs += t.periodMs;
      auto fn = t.each;  // a copy: the handler may clear its own timer
      if (last) core->timers.erase(it);
      if (fn) fn(tick);
    }
    if (core->dead) return false;
  }
  return true;
}

void Loop::RunFrame() {
  std::shared_ptr<Timers> core = core_;
  if (!RunTimers(core)) return;
  auto completions = completions_;
  std::vector<std::function<void()>> batch;
  batch.swap(*completions);
  for (auto& fn : batch) {
    if (fn) fn();
    if (core->dead) return;
  }
  listeners_.Dispatch();
  if (core->dead) return;
  ++frame_;
  core->nowMs = static_cast<double>(frame_) * kFrameMs;
}

void Loop::Clear() {
  listeners_.Clear();
  core_->timers.clear();
  completions_->clear();
}

}  // namespace engine
