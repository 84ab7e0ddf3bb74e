#include "engine/Loop.h"

#include <algorithm>

namespace engine {

ListenerId Loop::AddFrameListener(std::function<void()> fn) {
  ListenerId id = next_id_++;
  listeners_.emplace(id, std::move(fn));
  return id;
}

void Loop::RemoveFrameListener(ListenerId id) {
  listeners_.erase(id);
}
bool Loop::HasFrameListener(ListenerId id) const {
  return listeners_.count(id) != 0;
}

TimerId Loop::SetTimeout(double ms, std::function<void()> fn) {
  TimerId id = next_id_++;
  Timer t;
  t.due = now_ + std::max(0.0, ms);
  t.once = std::move(fn);
  timers_.emplace(id, std::move(t));
  return id;
}

TimerId Loop::SetInterval(double ms, std::function<void(int)> fn, int repeatCount) {
  TimerId id = next_id_++;
  Timer t;
  t.interval = std::max(kFrameMs, ms);
  t.due = now_ + t.interval;
  t.repeat = repeatCount;
  t.repeating = true;
  t.each = std::move(fn);
  timers_.emplace(id, std::move(t));
  return id;
}

void Loop::ClearTimer(TimerId id) {
  timers_.erase(id);
}
bool Loop::HasTimer(TimerId id) const {
  return timers_.count(id) != 0;
}

void Loop::Post(std::function<void()> fn) {
  completions_.push_back(std::move(fn));
}

void Loop::RunTimers() {
  // Ids taken now: timers set by a handler wait for the next frame even when already due.
  std::vector<TimerId> due;
  for (auto& [id, t] : timers_)
    if (t.due <= now_ + 1e-6) due.push_back(id);
  for (TimerId id : due) {
    auto it = timers_.find(id);
    if (it == timers_.end()) continue;  // cleared by an earlier handler
    Timer& t = it->second;
    if (!t.repeating) {
      auto fn = std::move(t.once);
      timers_.erase(it);
      if (fn) fn();
      continue;
    }
    int tick = ++t.ticks;
    bool last = t.repeat > 0 && tick >= t.repeat;
    t.due += t.interval;
    auto fn = t.each;  // copy: the handler may clear its own timer
    if (last) timers_.erase(it);
    if (fn) fn(tick);
  }
}

void Loop::RunCompletions() {
  std::vector<std::function<void()>> batch;
  batch.swap(completions_);
  for (auto& fn : batch)
    if (fn) fn();
}

void Loop::RunListeners() {
  if (listeners_.empty()) return;
  ListenerId last = listeners_.rbegin()->first;
  // Walk by id so that removals (of any listener) and additions are both safe.
  for (auto it = listeners_.begin(); it != listeners_.end() && it->first <= last;) {
    ListenerId id = it->first;
    auto fn = it->second;  // copy: a listener may remove itself while running
    fn();
    it = listeners_.upper_bound(id);
  }
}

void Loop::RunFrame() {
  RunTimers();
  RunCompletions();
  RunListeners();
  ++frame_;
  now_ = frame_ * kFrameMs;
}

void Loop::Clear() {
  listeners_.clear();
  timers_.clear();
  completions_.clear();
}

}  // namespace engine
