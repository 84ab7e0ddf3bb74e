/*
 * Builds one icon per hero name in the player's team and keeps the frame images in `backs_`, in
 * the same order, so a change of hero only swaps textures.
 */
#include "game/gui/HeroSelectSprite.h"

#include "game/gui/GuiArt.h"
#include "shell/PlayerData.h"

namespace game {

HeroSelectSprite::HeroSelectSprite() {
  touchable = false;
  const auto& team = PlayerData::GAME_quickheroes;
  if (!team || team->size() < 2) return;
  for (const std::string& hero : *team) {
    auto icon = engine::Sprite::Create();
    icon->name = hero;
    // Each icon starts a pixel past the strip so far; the first at 0.
    if (NumChildren() > 0) icon->x = Width() + 1;
    // The frame goes in before the face and so lies under it.
    auto back = GuiImage("herobackunact");
    auto face = GuiImage("herocustomface-" + hero);
    face->x = face->y = 1;
    icon->AddChild(back);
    icon->AddChild(face);
    AddChild(icon);
    backs_.push_back(back);
  }
}

void HeroSelectSprite::SetHero(int i) {
  if (backs_.size() < 2) return;
  const engine::TexturePtr off = GuiTexture("herobackunact"), on = GuiTexture("heroback");
  // An index outside the team matches no frame and leaves them all dark.
  for (size_t k = 0; k < backs_.size(); ++k) backs_[k]->SetTexture(static_cast<int>(k) == i ? on : off);
}

}  // namespace game
