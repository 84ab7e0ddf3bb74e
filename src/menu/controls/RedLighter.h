#pragma once
// The red menu background: the "colorblink" picture over the whole screen and dim stripes that
// drift right and flicker.
#include <functional>

#include "engine/Display.h"
#include "engine/Loop.h"

class RedLighter : public engine::Sprite {
 public:
  // A source of numbers in [0, 1); the default is seeded from the clock.
  using Random = std::function<double()>;
  explicit RedLighter(Random random = nullptr);
  ~RedLighter() override;

  void Frame();
  int Stripes() const { return NumChildren() - 1; }
  static constexpr engine::Rgb STRIPE = 0x8A1200;

 private:
  void Stop();
  Random random_;
  int countdown_ = 0;
  engine::FrameHandle frame_;
};
