#pragma once
// The pictures of the in-game interface come from the game atlas by the scene names of
// "guimodel". A region the atlas lacks (a weapon without its icon, a team hero without a face)
// becomes an empty picture that draws nothing, with one trace line a name and level.
#include <memory>
#include <string>

#include "engine/Display.h"

namespace game {

// The region's picture, or null with a trace line "[GUI MISSING <name>]".
engine::TexturePtr GuiTexture(const std::string& name);
// An image of the region (empty when it is missing), scaled by `zoom`.
std::shared_ptr<engine::Image> GuiImage(const std::string& name, double zoom = 1);
// The in-game interface zoom z (a whole number, at least 1) and the menu zoom g.
double GuiZoom();
double MenuZoom();
// The names already traced as missing are forgotten (a new level).
void ForgetMissingGuiArt();

}  // namespace game
