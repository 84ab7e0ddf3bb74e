/*
 * Ends a body's clip: CleanMe detaches it and calls Dispose, which alone releases the body, so
 * direct disposal has the same effect.
 */
#include "game/atlas/BodyMc.h"

namespace game {

BodyMc::BodyMc(std::vector<engine::TexturePtr> frames, const BodyPtr& body)
    : engine::FrameClip(std::move(frames), body ? body->fps : 12), b(body) {}

void BodyMc::CleanMe() {
  auto self = shared_from_this();  // the parent may hold the last reference
  RemoveFromParent();
  Dispose();
}

void BodyMc::Dispose() {
  // The reference is weak, so the body may already be gone.
  if (BodyPtr body = b.lock()) body->freeFrames = true;
  b.reset();
  onComplete = nullptr;
  engine::FrameClip::Dispose();
}

}  // namespace game
