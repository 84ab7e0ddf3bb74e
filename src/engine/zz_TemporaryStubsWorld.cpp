// TEMPORARY: empty bodies for engine pieces that other work is still writing, so that the
// tile-world tests link. Remove this file as soon as the real ones are on main.
#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Renderer.h"
#include "engine/Web.h"

namespace engine {

DisplayObject::~DisplayObject() = default;
DisplayObject* DisplayObject::HitTest(Point) { return nullptr; }
void DisplayObject::Dispose() { disposed_ = true; }
void DisplayObject::Render(RenderBatch&, const Matrix&, float) const {}

Sprite::~Sprite() = default;
Rect Sprite::LocalBounds() const { return {}; }
DisplayObject* Sprite::HitTest(Point) { return nullptr; }
void Sprite::Dispose() { disposed_ = true; }
void Sprite::Render(RenderBatch&, const Matrix&, float) const {}

DisplayObject* Stage::HitTest(Point) { return nullptr; }
void NativeStage::AdvanceTime(double) {}
void NativeStage::Render(RenderBatch&, const Matrix&, float) const {}

void NullRenderer::Render(const NativeStage&) {}

SoundId RecordingAudio::Load(const std::string&) { return 0; }
void RecordingAudio::Play(SoundId, double) {}
void RecordingAudio::Unload(SoundId) {}

std::unique_ptr<Web> CreateCurlWeb() { return nullptr; }

}  // namespace engine
