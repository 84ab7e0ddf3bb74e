/*
 * Fixes the font, size and colour that menu texts share.
 */
#include "menu/controls/GuiTextFild.h"

#include "menu/GUI.h"

GuiTextFild::GuiTextFild(float width, const std::string& text, float height)
    : engine::TextField(width, height, text, "pixo", 8, GUI::DEFCOLOR) {}
