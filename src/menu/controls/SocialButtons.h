#pragma once
// The row of the five social page buttons.
#include "engine/Display.h"

class SocialButtons : public engine::Sprite {
 public:
  SocialButtons();
};
