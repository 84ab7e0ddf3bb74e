#pragma once
// Paces the desktop loop to a fixed rate on a counter (SDL's performance counter in the game).
// Deadlines sit on a fixed grid from the start, so the rate never drifts; a frame that runs late
// makes the loop skip the slots it missed instead of running extra frames to catch up.
#include <cstdint>

namespace engine {

class FramePacer {
 public:
  FramePacer(uint64_t ticksPerSecond, int framesPerSecond, uint64_t now);
  // After a frame: the tick to wait for before the next one (at or before `now` means at once).
  // Slots that went by whole while the frame ran are dropped.
  uint64_t NextDeadline(uint64_t now);
  uint64_t Dropped() const { return dropped_; }
  double Period() const { return period_; }

 private:
  double period_;
  double next_;
  uint64_t dropped_ = 0;
};

}  // namespace engine
