#pragma once
// Something the animation clock advances.

namespace engine {

class Animatable {
 public:
  virtual ~Animatable() = default;
  virtual void AdvanceTime(double elapsedSeconds) = 0;
  virtual bool Finished() const { return false; }
};

}  // namespace engine
