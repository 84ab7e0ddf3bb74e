/*
 * Sets one scale for both axes, so the picture keeps its proportions.
 */
#include "menu/controls/Xmaige.h"

#include "shell/GMS.h"

Xmaige::Xmaige(engine::TexturePtr picture, double scale) : engine::Image(std::move(picture)) {
  scaleX = scaleY = static_cast<float>(scale == 0 ? GMS::GUI_SCALE : scale);
}
