#pragma once
// A menu text: "pixo" at 8 units in the text colour, shown as given.
#include <string>

#include "engine/Display.h"

class GuiTextFild : public engine::TextField {
 public:
  GuiTextFild(float width, const std::string& text, float height = 8);
};
