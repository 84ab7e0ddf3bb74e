#pragma once
// BodyMc: a body's frames played as one clip that knows its body (the one-shot kick).
// However it ends, completed and cleaned or disposed early with its layer, the body gets its
// own pictures back (`freeFrames`).
#include <memory>
#include <vector>

#include "engine/Display.h"
#include "game/Body.h"

namespace game {

class BodyMc : public engine::FrameClip {
 public:
  BodyMc(std::vector<engine::TexturePtr> frames, const BodyPtr& body);
  static std::shared_ptr<BodyMc> Create(std::vector<engine::TexturePtr> frames, const BodyPtr& body) {
    return std::make_shared<BodyMc>(std::move(frames), body);
  }

  std::weak_ptr<Body> b;  // the body it shows

  // Gives the body its pictures back, drops it and disposes the clip.
  void CleanMe();
  void Dispose() override;
};

}  // namespace game
