/*
 * Lays out a full-screen grid of tile buttons below a row with previous, next and close. The
 * constructor fixes the top of the grid and shows the first tiles; ShowFrom then rebuilds the
 * buttons from a list gathered once, moving the start by a step measured from the first button.
 * Buttons carry the tile's name after "$setbit#", which is also how the old ones are found for
 * removal.
 */
#include "editor/BlockPalette.h"

#include <cmath>

#include "editor/GuiButton.h"
#include "editor/MenuScreen.h"
#include "shell/GMS.h"
#include "world/Bits.h"

namespace editor {

BlockPalette::BlockPalette() {
  name = NAME;
  const float sx = static_cast<float>(GMS::screenX), sh = static_cast<float>(GMS::screenY);
  const float g = static_cast<float>(UiScale());
  AddChild(engine::Quad::Create(sx, sh, MenuScreen::BACKDROP));
  auto prev = GuiButton::Create("$bitpalette#prev", "upbut");
  prev->x = g;
  prev->y = g;
  AddChild(prev);
  auto next = GuiButton::Create("$bitpalette#next", "downbut");
  next->x = prev->x + prev->Width() + g;
  next->y = g;
  AddChild(next);
  auto close = GuiButton::Create("closebits", "remove");
  close->x = sx - close->Width() - g;
  close->y = g;
  AddChild(close);
  sy = g + prev->Height() + g;
  // Needs `sy` set. The step is still 0, so this call stays at the first tile and measures the
  // step.
  ShowFrom(false);
}

std::vector<world::BitPtr> BlockPalette::Offered() {
  std::vector<world::BitPtr> out;
  for (const world::BitPtr& b : world::Bits::Editors())
    if (b->palette && !b->hideeditor && b->sw == 0 && b->w == 16 && b->h == 16) out.push_back(b);
  return out;
}

std::string BlockPalette::ButtonPicture(const world::Bit& bit) {
  return bit.name + (bit.edge ? "_ff" : "_0");
}

void BlockPalette::ShowFrom(bool next) {
  // Backwards, because a removal shifts the children after it.
  for (int i = NumChildren() - 1; i >= 0; --i)
    if (GetChildAt(i)->name.starts_with("$setbit#")) RemoveChildAt(i, true);
  if (!built_) {
    tarr = Offered();
    built_ = true;
  }
  start_from += next ? step : -step;
  // With 25 tiles and a step of 10, next goes 0, 10, 20, then 0; previous from 0 stays at 0.
  if (start_from >= static_cast<int>(tarr.size()) || start_from < 0) start_from = 0;

  const double sx = GMS::screenX, sh = GMS::screenY, g = UiScale();
  double x = g, y = sy;
  for (size_t i = static_cast<size_t>(start_from); i < tarr.size(); ++i) {
    auto b = GuiButton::Create("$setbit#" + tarr[i]->name, ButtonPicture(*tarr[i]));
    const double bw = b->Width(), bh = b->Height();
    // A width of 500 with 40 wide buttons and a gap of 8 gives floor(500 / 48) = 10.
    if (step == 0) step = static_cast<int>(std::floor(sx / (bw + g)));
    if (x + bw + g > sx) {
      x = g;
      y += g + bh;
    }
    // Keeps new rows out of the bottom 16 * g of the screen.
    if (y + 16 * g >= sh) break;
    b->x = static_cast<float>(x);
    b->y = static_cast<float>(y);
    AddChild(b);
    x += bw + g;
  }
}

void BlockPalette::Clean() {
  // `built_` stays true, so this palette does not gather its tiles again.
  tarr.clear();
  RemoveFromParent(true);
}

}  // namespace editor
