#pragma once
// The load overlay: a full-screen red panel with a cream bar that sweeps across a dark track,
// covering the gap while one mode hands over to the next.
#include <memory>
#include <string>

#include "engine/Display.h"
#include "engine/Loop.h"

class FlashLoad : public engine::Sprite {
 public:
  static inline const std::string NAME = "flashloadscreen";
  static constexpr int REMOVAL_FRAMES = 3;

  FlashLoad();
  ~FlashLoad() override;

  // Fills the bar and removes the overlay three frames later.
  void CloseScreen();
  // Cancels a removal that has started (a new hand-over needs the overlay again).
  void KeepOpen();
  bool Closing() const { return countdownListener_.Active(); }
  float BarScale() const;

 private:
  void Grow();
  void CountDown();
  void StopListeners();

  std::shared_ptr<engine::Quad> bar_;
  engine::FrameHandle growListener_;
  engine::FrameHandle countdownListener_;
  int countdown_ = 0;
};
