/*
 * Lays out one numbered button per episode from left to right, wrapping into rows inside a sprite,
 * and then moves that sprite so that its measured bounds sit in the middle of the content area. A
 * clicked button hands its number and true to the click function.
 */
#include "menu/popups/PopEpisodes.h"

#include <algorithm>
#include <string>

#include "menu/controls/ButtonGUI.h"
#include "shell/GMS.h"
#include "shell/SeasonInformer.h"
#include "shell/iSeason.h"

void PopEpisodes::BuildPopUp() {
  BuildLargePanel();
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  const int total = SeasonInformer::currentSeason ? SeasonInformer::currentSeason->epTotal : 0;
  auto block = engine::Sprite::Create();
  block->name = "episodes";
  float x = 0, y = 0, rowHeight = 0;
  for (int n = 1; n <= total; ++n) {
    const std::string name = std::to_string(n);
    // Each handler holds its own copy of the function, so it needs no pointer back to the pop-up.
    Click click = click_;
    auto b = ButtonGUI::Create(name, name, "button-epi_00", "OFF", 0, [click, n](const std::string&) {
      if (click) click(n, true);
    });
    b->scaleX = b->scaleY = unit;
    // A button that would make the row wider than the content area starts a new row.
    if (x > 0 && x + b->Width() > saverec.width) {
      x = 0;
      y += rowHeight + unit;
      rowHeight = 0;
    }
    b->x = x;
    b->y = y;
    x += b->Width() + unit;
    rowHeight = std::max(rowHeight, b->Height());
    block->AddChild(b);
    buttons_.push_back(b);
  }
  AddChild(block);
  // Without a season the block stays empty and there are no bounds to centre.
  if (total > 0) {
    const engine::Rect r = block->Bounds(this);
    block->x = panelRect.x + panelRect.width / 2 - r.width / 2 - r.x;
    block->y = saverec.y + saverec.height / 2 - r.height / 2 - r.y;
  }
}
