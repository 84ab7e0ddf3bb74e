/*
 * Shows the latest chosen tiles as buttons and keeps them in step with the profile. Choosing a
 * tile goes through UpDate, which reorders the list, rebuilds the buttons and, if asked, rewrites
 * the saved names. ReadSave replays the saved names through the same method without writing them
 * back.
 */
#include "editor/LastBits.h"

#include <algorithm>

#include "editor/BlockPalette.h"
#include "editor/GuiButton.h"
#include "shell/PlayerData.h"
#include "world/Bits.h"

namespace editor {

LastBits::LastBits() {
  auto back = engine::Quad::Create(88, 18, 0x0072AD);
  back->x = -1;
  back->y = 1;
  AddChild(back);
  AddChild(engine::Quad::Create(86, 1, 0x0072AD));
  auto plate = engine::Quad::Create(86, 18, 0x55B4DE);
  plate->y = 1;
  AddChild(plate);
  buttons_ = engine::Sprite::Create();
  AddChild(buttons_);
  ReadSave();
}

void LastBits::ReadSave() {
  arr.clear();
  buttons_->RemoveChildren(true);
  const std::vector<std::string> names = PlayerData::EDTR_lastbits;
  for (size_t i = 0; i < names.size() && i < static_cast<size_t>(kShown); ++i) {
    // The names run from oldest to newest and each goes to the front, so the newest ends up on the
    // left. The first empty or unknown name ends the reading.
    world::BitPtr tile = names[i].empty() ? nullptr : world::Bits::Get(names[i]);
    if (!tile) break;
    UpDate(tile, false);
  }
}

void LastBits::UpDate(const world::BitPtr& xf, bool resetlb) {
  if (!xf) return;
  // Taking the tile out first keeps it unique: choosing C in A, B, C gives C, A, B.
  std::erase(arr, xf);
  arr.insert(arr.begin(), xf);
  if (resetlb) PlayerData::EDTR_lastbits.clear();
  buttons_->RemoveChildren(true);
  for (size_t i = 0; i < arr.size() && i < static_cast<size_t>(kShown); ++i) {
    const world::Bit& tile = *arr[i];
    // Inserting at the front turns the order round: C, A, B is saved as B, A, C. Only the tiles
    // shown are saved, though arr may hold more.
    if (resetlb) PlayerData::EDTR_lastbits.insert(PlayerData::EDTR_lastbits.begin(), tile.name);
    auto b = GuiButton::Create("$setbit#" + tile.name, BlockPalette::ButtonPicture(tile));
    // Undoes the interface zoom of GuiButton, because the 17-unit steps are in bar units; the
    // fifth button starts at 69.
    b->scaleX = b->scaleY = 1;
    b->x = 1 + 17.0f * static_cast<float>(i);
    b->y = 2;
    buttons_->AddChild(b);
  }
}

}  // namespace editor
