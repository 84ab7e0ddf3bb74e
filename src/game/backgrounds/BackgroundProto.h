#pragma once
// The background behind the game layers, built from the level's background picture (the atlas
// region "backstage"). The stage hands it the camera position every frame; a drift set by a
// trigger keeps it moving while the camera stands still.
#include <string>

#include "engine/Display.h"

namespace game {

// What a background is built for: the screen in pixels and the game zoom.
struct BackgroundScreen {
  double width = 0, height = 0;
  double zoom = 1;
  // From GMS: screenX, screenY and GAME_SCALE.
  static BackgroundScreen Current();
};

class BackgroundProto : public engine::Sprite {
 public:
  BackgroundProto() { touchable = false; }

  double moveX = 0, moveY = 0;
  double lastX = 0, lastY = 0;
  double addmoveX = 0, addmoveY = 0;
  int partWide = 0, partHight = 0;

  // The camera centre in screen pixels.
  virtual void SetBackPosition(double x, double y);
  // The drift of "backgroundmove", screen pixels a frame.
  void SetDrift(double x) { addmoveX = x; }

  // Wraps an offset into (-part, 0]: a move of any length keeps the strips on screen.
  static double Wrap(double offset, int part);

 protected:
  virtual void MoveX() {}
  virtual void MoveY() {}
};

// The background of the map settings' type ("color", "onelayerpattern", else the regular
// landscape) from the atlas. A regular picture narrower than 1024 pixels is shown as a colour
// background, and without any picture a plain colour stands in; both with a trace line.
std::shared_ptr<BackgroundProto> MakeBackground(const std::string& type, const engine::TextureAtlas& atlas,
                                                const BackgroundScreen& screen);

}  // namespace game
