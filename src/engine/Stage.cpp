// Stages: touch routing with capture, the stage colour, and the native stage that holds the
// GPU stages under its own (native) objects.
#include <algorithm>

#include "engine/Display.h"
#include "engine/Renderer.h"

namespace engine {

// Blank area inside the stage's rectangle yields the stage itself, so a Began there captures the
// stage and HandleTouch returns true.
DisplayObject* Stage::HitTest(Point local) {
  if (!visible || !touchable || disposed_) return nullptr;
  if (DisplayObject* hit = Sprite::HitTest(local)) return hit;
  return Rect{0, 0, width_, height_}.Contains(local.x, local.y) ? this : nullptr;
}

// Began picks the target and stores it weakly in captured_; Moved and Ended go to that object
// wherever the finger is now. Hover tests afresh and captures nothing.
bool Stage::HandleTouch(int finger, TouchPhase phase, float stageX, float stageY) {
  DisplayPtr target;
  switch (phase) {
    case TouchPhase::Began: {
      // An entry whose object has been destroyed does not count as a held finger, else it would
      // block the others until its own finger ended.
      if (!multitouch)
        for (auto& [other, held] : captured_)
          if (other != finger && !held.expired()) return false;
      DisplayObject* hit = HitTest({stageX, stageY});
      if (hit) target = hit->weak_from_this().lock();
      // A miss also drops an older entry of this finger, so its next moves cannot reach the
      // previous target.
      if (target)
        captured_[finger] = target;
      else
        captured_.erase(finger);
      break;
    }
    case TouchPhase::Moved:
    case TouchPhase::Ended: {
      auto it = captured_.find(finger);
      if (it == captured_.end()) return false;
      target = it->second.lock();
      // The target is already locked, so the entry can go before the handlers run.
      if (phase == TouchPhase::Ended) captured_.erase(it);
      break;
    }
    case TouchPhase::Hover: {
      if (!multitouch)
        for (auto& [other, held] : captured_)
          if (other != finger && !held.expired()) return false;
      DisplayObject* hit = HitTest({stageX, stageY});
      if (hit) target = hit->weak_from_this().lock();
      break;
    }
  }
  if (!target || target->Disposed()) return false;
  TouchEvent e;
  e.finger = finger;
  e.phase = phase;
  e.stageX = stageX;
  e.stageY = stageY;
  e.target = target.get();
  target->DispatchTouch(e);
  return true;
}

void Stage::CancelTouches() {
  captured_.clear();
}

void Stage::Dispose() {
  juggler.Clear();
  captured_.clear();
  Sprite::Dispose();
}

void Stage::Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const {
  if (!visible || disposed_) return;
  float a = parentAlpha * alpha;
  if (a <= 0) return;
  batch.AddQuad(m, width_, height_, color, a, nullptr);
  RenderChildren(batch, m, a);
}

// ---------------------------------------------------------------- NativeStage

void NativeStage::AddGpuStage(std::shared_ptr<Stage> stage) {
  // A stage listed twice would be drawn twice and have its clock advanced twice a step.
  if (!stage || std::find(gpu_.begin(), gpu_.end(), stage) != gpu_.end()) return;
  gpu_.push_back(std::move(stage));
}

void NativeStage::RemoveGpuStage(Stage* stage) {
  std::erase_if(gpu_, [&](const std::shared_ptr<Stage>& s) { return s.get() == stage; });
}

// Leaves out the fallback to the stage itself that Stage::HitTest has. With it, the native stage
// would take each touch in its area and the GPU stages would get none.
DisplayObject* NativeStage::HitTest(Point local) {
  if (!visible || !touchable || disposed_) return nullptr;
  return Sprite::HitTest(local);
}

// Began records in owners_ which stage took the finger, and Moved and Ended follow that record
// without a new search. Each stage then finds the object through its own captured_.
bool NativeStage::RouteTouch(int finger, TouchPhase phase, float x, float y) {
  if (phase == TouchPhase::Moved || phase == TouchPhase::Ended) {
    auto it = owners_.find(finger);
    if (it == owners_.end()) return false;
    // A copy, since the erase below invalidates the iterator.
    Owner owner = it->second;
    if (phase == TouchPhase::Ended) owners_.erase(it);
    if (owner.native) return HandleTouch(finger, phase, x, y);
    std::shared_ptr<Stage> s = owner.stage.lock();
    return s && s->HandleTouch(finger, phase, x, y);
  }
  // Began and hover: native objects first, then the GPU stages from the top one down.
  bool took = HandleTouch(finger, phase, x, y);
  if (took) {
    if (phase == TouchPhase::Began) owners_[finger] = {true, {}};
    return true;
  }
  // The reverse of the drawing order. The copy holds the stages alive and keeps the loop valid if
  // a touch handler changes gpu_.
  std::vector<std::shared_ptr<Stage>> stages(gpu_.rbegin(), gpu_.rend());
  for (const auto& s : stages) {
    if (!s->visible || !s->touchable || !s->HandleTouch(finger, phase, x, y)) continue;
    if (phase == TouchPhase::Began) owners_[finger] = {false, s};
    return true;
  }
  if (phase == TouchPhase::Began) owners_.erase(finger);
  return false;
}

// Captures are dropped silently: no Ended is dispatched to the objects that held them.
void NativeStage::CancelTouches() {
  Stage::CancelTouches();
  owners_.clear();
  for (const auto& s : gpu_) s->CancelTouches();
}

void NativeStage::AdvanceTime(double elapsedSeconds) {
  juggler.AdvanceTime(elapsedSeconds);
  std::vector<std::shared_ptr<Stage>> stages = gpu_;  // a clock step may remove a stage
  for (const auto& s : stages) s->juggler.AdvanceTime(elapsedSeconds);
}

// The GPU stages are drawn before the visibility test and with the parent's alpha, so hiding or
// fading the native stage leaves them as they are. No colour quad is drawn here, as it would cover
// them.
void NativeStage::Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const {
  for (const auto& s : gpu_) s->Render(batch, m, parentAlpha);
  if (!visible || disposed_) return;
  float a = parentAlpha * alpha;
  if (a > 0) RenderChildren(batch, m, a);
}

}  // namespace engine
