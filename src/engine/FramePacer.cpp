#include "engine/FramePacer.h"

#include <cmath>

namespace engine {

FramePacer::FramePacer(uint64_t ticksPerSecond, int framesPerSecond, uint64_t now)
    : period_(static_cast<double>(ticksPerSecond) / framesPerSecond), next_(static_cast<double>(now)) {}

uint64_t FramePacer::NextDeadline(uint64_t now) {
  next_ += period_;
  double t = static_cast<double>(now);
  // Late but still inside the next slot: run it at once. Past the whole slot: skip to the slot now in.
  if (t >= next_ + period_) {
    double missed = std::floor((t - next_) / period_);
    dropped_ += static_cast<uint64_t>(missed);
    next_ += missed * period_;
  }
  return static_cast<uint64_t>(std::ceil(next_));
}

}  // namespace engine
