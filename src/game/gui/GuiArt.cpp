/*
 * Fetches interface pictures from the stage's current atlas and reads the two zoom settings,
 * replacing unusable values with 1. One static set remembers the missing names between calls.
 */
#include "game/gui/GuiArt.h"

#include <cmath>
#include <set>

#include "engine/Trace.h"
#include "game/stage/StGame.h"
#include "shell/GMS.h"

namespace game {
namespace {

std::set<std::string, std::less<>>& Traced() {
  static std::set<std::string, std::less<>> names;
  return names;
}

}  // namespace

engine::TexturePtr GuiTexture(const std::string& name) {
  engine::TexturePtr t = StGame::atlas ? StGame::atlas->GetTexture(name) : nullptr;
  // insert reports true only for a name new to the set, which keeps repeated lookups quiet.
  if (!t && Traced().insert(name).second) engine::Trace("[GUI MISSING " + name + "]");
  return t;
}

std::shared_ptr<engine::Image> GuiImage(const std::string& name, double zoom) {
  auto image = engine::Image::Create(GuiTexture(name));
  image->name = name;
  image->scaleX = image->scaleY = static_cast<float>(zoom);
  return image;
}

double GuiZoom() {
  const double z = ::GMS::GAMEGUI_SCALE;
  // 2.4 gives 2 and 2.5 gives 3; 0.8, NaN or infinity gives 1.
  return std::isfinite(z) && z >= 1 ? std::round(z) : 1;
}

double MenuZoom() {
  const double g = ::GMS::GUI_SCALE;
  return std::isfinite(g) && g > 0 ? g : 1;
}

void ForgetMissingGuiArt() {
  Traced().clear();
}

}  // namespace game
