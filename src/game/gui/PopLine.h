#pragma once
// The announcement line that slides through the HUD ("you win", a death, a checkpoint): one line
// of the display font across the screen at a fifth of its height. Not modal. `Run` slides it in
// from beyond the right edge, holds it `d` seconds in the middle and slides it out to the left;
// the rules' timer then disposes it.
#include <memory>
#include <string>

#include "engine/Display.h"

namespace game {

class PopLine : public engine::Sprite {
 public:
  static constexpr double kSlideSeconds = 0.3;

  explicit PopLine(const std::string& text);
  static std::shared_ptr<PopLine> Create(const std::string& text) { return std::make_shared<PopLine>(text); }

  // The slide in, the rest and the slide out on the clock.
  void Run(engine::Juggler& clock);
  void Stop(engine::Juggler& clock);

  float w = 0;   // its width
  double d = 0;  // its rest in the middle, in seconds: 0.1 a character, markers counted
  std::shared_ptr<engine::TextField> field;
};

}  // namespace game
