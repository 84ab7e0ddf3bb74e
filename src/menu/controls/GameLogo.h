#pragma once
// The game's logo over its dark shadow; the tenth tap (every tap in debug mode) opens the
// developer screen.
#include "engine/Display.h"

class GameLogo : public engine::Sprite {
 public:
  explicit GameLogo(bool scaled = false);
  int taps = 0;
};
