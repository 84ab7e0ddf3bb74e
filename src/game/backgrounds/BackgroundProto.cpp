/*
 * Picks the background class for a level and turns camera positions into moves for it.
 * SetBackPosition is called with each new position, and the subclass hooks MoveX and MoveY do the
 * scrolling, using Wrap to stay within one part.
 */
#include "game/backgrounds/BackgroundProto.h"

#include <cmath>

#include "engine/Trace.h"
#include "game/backgrounds/BackgroundColor.h"
#include "game/backgrounds/BackgroundPattern.h"
#include "game/backgrounds/BackgroundRegular.h"
#include "shell/GMS.h"

namespace game {

BackgroundScreen BackgroundScreen::Current() {
  return {::GMS::screenX, ::GMS::screenY, ::GMS::GAME_SCALE};
}

void BackgroundProto::SetBackPosition(double x, double y) {
  // The difference is old minus new, so the background slides against the camera. The drift is
  // added on each call, which keeps MoveX running while the camera rests.
  moveX = lastX - x + addmoveX;
  moveY = lastY - y + addmoveY;
  if (moveX != 0) MoveX();
  if (moveY != 0) MoveY();
  lastX = x;
  lastY = y;
}

double BackgroundProto::Wrap(double offset, int part) {
  if (part <= 0 || (offset <= 0 && offset >= -part)) return offset;
  // With part 300, an offset of 20 becomes -280 and -310 becomes -10.
  offset = std::fmod(offset, static_cast<double>(part));
  if (offset > 0) offset -= part;
  return offset;
}

std::shared_ptr<BackgroundProto> MakeBackground(const std::string& type, const engine::TextureAtlas& atlas,
                                                const BackgroundScreen& screen) {
  engine::TexturePtr picture = atlas.GetTexture("backstage");
  if (!picture) {
    engine::Trace("[BACKGROUND MISSING: a plain colour stands in]");
    return std::make_shared<BackgroundColor>(nullptr, screen);
  }
  if (type == "color") return std::make_shared<BackgroundColor>(picture, screen);
  if (type == "onelayerpattern") return std::make_shared<BackgroundPattern>(picture, screen);
  // The regular landscape needs all three cut regions; if one is absent, the whole picture is
  // stretched instead.
  engine::TexturePtr front = atlas.GetTexture("backstage_front"), back = atlas.GetTexture("backstage_back"),
                     sky = atlas.GetTexture("backstage_sky");
  if (!front || !back || !sky) {
    engine::Trace("[BACKGROUND NARROW: " + std::to_string(static_cast<int>(picture->Width())) +
                  " pixels wide, below 1024; shown as a colour background]");
    return std::make_shared<BackgroundColor>(picture, screen);
  }
  return std::make_shared<BackgroundRegular>(front, back, sky, screen);
}

}  // namespace game
