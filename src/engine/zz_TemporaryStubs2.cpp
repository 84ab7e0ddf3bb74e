// Temporary stand-ins so the engine tests link before the display tree lands; to be deleted.
#include "engine/Display.h"
#include "engine/Renderer.h"

namespace engine {

DisplayObject::~DisplayObject() = default;
DisplayObject* DisplayObject::HitTest(Point) {
  return nullptr;
}
void DisplayObject::Dispose() {
  disposed_ = true;
}
void DisplayObject::Render(RenderBatch&, const Matrix&, float) const {}

Sprite::~Sprite() = default;
Rect Sprite::LocalBounds() const {
  return {};
}
DisplayObject* Sprite::HitTest(Point) {
  return nullptr;
}
void Sprite::Dispose() {
  disposed_ = true;
}
void Sprite::Render(RenderBatch&, const Matrix&, float) const {}

DisplayObject* Stage::HitTest(Point) {
  return nullptr;
}

void NativeStage::AdvanceTime(double) {}
void NativeStage::Render(RenderBatch&, const Matrix&, float) const {}

void NullRenderer::Render(const NativeStage&) {}

}  // namespace engine
