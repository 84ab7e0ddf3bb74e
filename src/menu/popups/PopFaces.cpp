/*
 * Pages through GUI::HEROES, filling columns from top to bottom from a start index that the slider
 * sets. Each change of page throws the old icons away, builds new ones and centres them again. A
 * picked face goes to the pick function first, and the pop-up closes afterwards.
 */
#include "menu/popups/PopFaces.h"

#include <algorithm>
#include <cmath>

#include "menu/GUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/Slider.h"
#include "menu/controls/SmallHeroIcon.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"

void PopFaces::BuildPopUp() {
  BuildLargePanel();
}

void PopFaces::FirstFunction() {
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  area_ = engine::Sprite::Create();
  area_->name = "faces";
  AddChild(area_);
  slider_ = std::make_shared<Slider>([this](double fraction) { OnSlide(fraction); },
                                     std::max(unit, saverec.width - bbutton->Width() - 3 * unit));
  slider_->x = saverec.x + unit;
  slider_->y = bbutton->y + bbutton->Height() / 2 - slider_->Height() / 2;
  AddChild(slider_);
  // The pop-up is not registered yet, so Show builds the focus list over these first icons.
  Fill(0);
}

void PopFaces::OnSlide(double fraction) {
  const int count = static_cast<int>(GUI::HEROES.size());
  if (count == 0) return;
  // With 40 heroes a fraction of 0.5 starts at index 20; a fraction of 1 gives 40, which is cut to
  // 39.
  Fill(std::min(static_cast<int>(std::floor(count * fraction)), count - 1));
}

void PopFaces::Fill(int first) {
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  area_->RemoveChildren(true);
  icons_.clear();
  // The bounds measured below must not contain the shift of the previous page, or the centring
  // would be off by it.
  area_->x = area_->y = 0;
  const int count = static_cast<int>(GUI::HEROES.size());
  first_ = std::clamp(first, 0, std::max(0, count - 1));
  const int rows = std::max(1, static_cast<int>(std::floor(saverec.height / (ROW * unit))));
  const auto& team = PlayerData::GAME_quickheroes;
  int column = 0, row = 0;
  for (int i = first_; i < count; ++i) {
    if (row == rows) {
      ++column;
      row = 0;
    }
    // With a unit of 1 and a width of 200, column 5 ends at 198 and fits, while column 6 would end
    // at 231 and stops the filling.
    if ((column + 1) * PITCH * unit > saverec.width) break;
    const game::BodyPtr& hero = GUI::HEROES[static_cast<size_t>(i)];
    auto icon = SmallHeroIcon::Create(hero, [this](const std::string& name) { Picked(name); });
    icon->scaleX = icon->scaleY = unit;
    icon->x = column * PITCH * unit;
    icon->y = row * PITCH * unit;
    if (team && std::find(team->begin(), team->end(), hero->name) != team->end()) {
      icon->alpha = DIMMED;
      icon->pickable = false;
    }
    area_->AddChild(icon);
    icons_.push_back(icon);
    ++row;
  }
  if (!icons_.empty()) {
    const engine::Rect r = area_->Bounds(this);
    area_->x = panelRect.x + panelRect.width / 2 - r.width / 2 - r.x;
    area_->y = saverec.y + saverec.height / 2 - r.height / 2 - r.y;
  }
  // The focus list named the icons just removed: build it over the new ones.
  if (GUI::CurrentPop.lock().get() == this)
    GUI::SetCurrentPopUp(std::static_pointer_cast<PopUpBase>(shared_from_this()));
}

void PopFaces::Picked(const std::string& name) {
  // The pop-up, the function and the given name are held here until OnClose has run, whatever the
  // pick function does to the pop-up's owners.
  std::shared_ptr<engine::DisplayObject> keep = shared_from_this();
  Pick pick = pick_;
  const std::string given = given_;
  if (pick) pick(name, given);
  OnClose("");
}
