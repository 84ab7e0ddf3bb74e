#pragma once
// The interface pictures: every scene of "guimodel" (one frame a scene, "arrows" first) under
// the scene's name.
namespace game {

class FlashSprite;

class GuiFrames {
 public:
  explicit GuiFrames(FlashSprite& sheet);
};

}  // namespace game
