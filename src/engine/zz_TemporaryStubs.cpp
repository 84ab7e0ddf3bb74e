// Stand-ins that let the binaries link until the display tree, the SDL renderer and the
// services are built; each is weak so the real definition wins. Deleted once they exist.
#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Renderer.h"
#include "engine/Secrets.h"
#include "engine/Web.h"

#define WEAK __attribute__((weak))

namespace engine {

WEAK DisplayObject::~DisplayObject() {}
WEAK DisplayObject* DisplayObject::HitTest(Point) {
  return nullptr;
}
WEAK void DisplayObject::Dispose() {
  disposed_ = true;
}
WEAK void DisplayObject::Render(RenderBatch&, const Matrix&, float) const {}

WEAK Sprite::~Sprite() {}
WEAK Rect Sprite::LocalBounds() const {
  return {};
}
WEAK DisplayObject* Sprite::HitTest(Point) {
  return nullptr;
}
WEAK void Sprite::Dispose() {
  disposed_ = true;
}
WEAK void Sprite::Render(RenderBatch&, const Matrix&, float) const {}

WEAK DisplayObject* Stage::HitTest(Point) {
  return nullptr;
}

WEAK bool NativeStage::RouteTouch(int, TouchPhase, float, float) {
  return false;
}
WEAK void NativeStage::AdvanceTime(double) {}
WEAK void NativeStage::Render(RenderBatch&, const Matrix&, float) const {}

WEAK void NullRenderer::Render(const NativeStage&) {}
WEAK std::unique_ptr<Renderer> CreateSdlRenderer(void*, int, int) {
  return std::make_unique<NullRenderer>();
}

WEAK SoundId RecordingAudio::Load(const std::string&) {
  return 0;
}
WEAK void RecordingAudio::Play(SoundId, double) {}
WEAK void RecordingAudio::Unload(SoundId) {}
WEAK std::unique_ptr<Audio> CreateSdlAudio() {
  return std::make_unique<RecordingAudio>();
}

WEAK std::unique_ptr<Web> CreateCurlWeb() {
  return nullptr;
}
WEAK std::unique_ptr<SecretStore> CreateSecretStore() {
  return std::make_unique<MemorySecretStore>();
}

}  // namespace engine
