#pragma once
// A stage: the root of one display tree with its colour, size, animation clock and touch routing.
// Its own position, scale and rotation are not used: stage coordinates are screen pixels.
#include <map>
#include <memory>

#include "engine/Juggler.h"
#include "engine/Sprite.h"

namespace engine {

class Stage : public Sprite {
 public:
  Stage(float width, float height, Rgb stageColor = 0) : color(stageColor), width_(width), height_(height) {}
  static std::shared_ptr<Stage> Create(float w, float h, Rgb color = 0) {
    return std::make_shared<Stage>(w, h, color);
  }
  float StageWidth() const { return width_; }
  float StageHeight() const { return height_; }
  void SetStageSize(float w, float h) {
    width_ = w;
    height_ = h;
  }
  Rgb color;
  bool showStats = false;
  // Off: only one finger at a time (a second finger's touches are ignored until the first ends).
  bool multitouch = true;
  Juggler juggler;

  // Routes one finger's phase: a finger that began on an object stays with it until it ends.
  // Returns true when something was hit (or had the finger captured).
  bool HandleTouch(int finger, TouchPhase phase, float stageX, float stageY);
  virtual void CancelTouches();
  // The deepest object under the point, else the stage itself inside its area.
  DisplayObject* HitTest(Point local) override;
  void Dispose() override;
  // Pausing stops the stage's animation clock: its tweens, frame clips and delayed calls.
  void SetPaused(bool paused) { juggler.SetPaused(paused); }
  bool Paused() const { return juggler.Paused(); }
  // Fills the stage's area with its colour, then draws its children.
  void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const override;

 private:
  float width_, height_;
  std::map<int, std::weak_ptr<DisplayObject>> captured_;
};

}  // namespace engine
