// TEMPORARY: just enough of the display tree, renderer, audio and web for the shell's tests to
// link while their real implementations are written on other branches. Delete this file as soon
// as main has them.
#include <algorithm>

#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Renderer.h"
#include "engine/Web.h"

namespace engine {

DisplayObject::~DisplayObject() = default;
DisplayObject* DisplayObject::HitTest(Point) {
  return nullptr;
}
void DisplayObject::Dispose() {
  disposed_ = true;
}
void DisplayObject::Render(RenderBatch&, const Matrix&, float) const {}
float DisplayObject::Width() const {
  return LocalBounds().width * scaleX;
}
// The parent does both the unlinking and the disposal, so an object without a parent is left as it
// is, whatever the flag says.
void DisplayObject::RemoveFromParent(bool dispose) {
  if (parent_) parent_->RemoveChild(this, dispose);
}

Sprite::~Sprite() {
  // Children may outlive the sprite through other owners; their back pointers are cleared so that
  // RemoveFromParent does not follow a dead parent.
  for (auto& c : children_) c->parent_ = nullptr;
}
DisplayObject* Sprite::AddChild(DisplayPtr child) {
  // The argument must not be null. It keeps the child alive while the old parent lets go, and
  // parent_ is set only afterwards because RemoveChild clears it. Adding a child again moves it to
  // the end: a, b, c becomes b, c, a.
  if (child->parent_) child->parent_->RemoveChild(child.get());
  child->parent_ = this;
  children_.push_back(std::move(child));
  return children_.back().get();
}
DisplayPtr Sprite::RemoveChild(DisplayObject* child, bool dispose) {
  auto it =
      std::find_if(children_.begin(), children_.end(), [&](const DisplayPtr& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  // This copy keeps the object alive past the erase, which may drop the list's last reference. The
  // child is already unlinked when Dispose runs.
  DisplayPtr keep = *it;
  children_.erase(it);
  keep->parent_ = nullptr;
  if (dispose) keep->Dispose();
  return keep;
}
DisplayObject* Sprite::GetChildAt(int index) const {
  // The range is tested on the signed value, so -1 gives null instead of wrapping to a huge index.
  return index >= 0 && index < NumChildren() ? children_[static_cast<size_t>(index)].get() : nullptr;
}
DisplayObject* Sprite::GetChildByName(const std::string& n) const {
  // Looks at direct children only; with duplicate names the first in the list wins.
  for (auto& c : children_)
    if (c->name == n) return c.get();
  return nullptr;
}
int Sprite::GetChildIndex(const DisplayObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}
Rect Sprite::LocalBounds() const {
  return {};
}
DisplayObject* Sprite::HitTest(Point) {
  return nullptr;
}
void Sprite::Dispose() {
  DisplayObject::Dispose();
}
void Sprite::Render(RenderBatch&, const Matrix&, float) const {}

void Quad::Render(RenderBatch&, const Matrix&, float) const {}

NativeText::NativeText(float width, float height, std::string text, float size, Rgb c)
    : color(c), fontSize(size), text_(std::move(text)), width_(width), height_(height) {}
void NativeText::Render(RenderBatch&, const Matrix&, float) const {}

DisplayObject* Stage::HitTest(Point) {
  return nullptr;
}

void NativeStage::AddGpuStage(std::shared_ptr<Stage> stage) {
  gpu_.push_back(std::move(stage));
}
void NativeStage::RemoveGpuStage(Stage* stage) {
  // Matches by address; a stage that is not in the list changes nothing.
  std::erase_if(gpu_, [&](const std::shared_ptr<Stage>& s) { return s.get() == stage; });
}
void NativeStage::AdvanceTime(double) {}
void NativeStage::Render(RenderBatch&, const Matrix&, float) const {}

void NullRenderer::Render(const NativeStage&) {}

SoundId RecordingAudio::Load(const std::string&) {
  return 0;
}
void RecordingAudio::Play(SoundId, double) {}
void RecordingAudio::Unload(SoundId) {}

std::unique_ptr<Web> CreateCurlWeb() {
  // There is no web service here, so callers must cope with a null pointer.
  return nullptr;
}

}  // namespace engine
