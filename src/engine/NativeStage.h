#pragma once
// The native stage (the window): GPU stages drawn in order, native objects on top of them.
#include <map>
#include <memory>
#include <vector>

#include "engine/Stage.h"

namespace engine {

class NativeStage : public Stage {
 public:
  NativeStage(float w, float h) : Stage(w, h, 0) {}
  void AddGpuStage(std::shared_ptr<Stage> stage);
  void RemoveGpuStage(Stage* stage);
  const std::vector<std::shared_ptr<Stage>>& GpuStages() const { return gpu_; }
  // Touches go to native objects first, then to the GPU stages from the top. Moved and ended
  // go to the stage that took the finger's began.
  bool RouteTouch(int finger, TouchPhase phase, float x, float y);
  void CancelTouches() override;
  void AdvanceTime(double elapsedSeconds);  // every stage's animation clock (paused ones stay)
  // The native stage's colour is the clear colour: it draws no area of its own.
  void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const override;
  // Only native children are hit (never the native stage itself).
  DisplayObject* HitTest(Point local) override;

 private:
  std::vector<std::shared_ptr<Stage>> gpu_;
  struct Owner {
    bool native = false;
    std::weak_ptr<Stage> stage;  // a GPU stage when not native
  };
  std::map<int, Owner> owners_;  // finger -> the stage that took its began
};

}  // namespace engine
