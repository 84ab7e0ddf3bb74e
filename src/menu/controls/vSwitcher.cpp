/*
 * Steps through a list of values and shows the name at the same index. Arrow clicks and keys both
 * end in Step, which moves the index, reports the value and then refreshes the text through Show.
 * The constructor only shows the starting value and reports nothing.
 */
#include "menu/controls/vSwitcher.h"

#include <algorithm>

#include "menu/GUI.h"
#include "menu/controls/ButtonGUI.h"
#include "shell/Lang.h"

vSwitcher::vSwitcher(std::vector<std::string> values, std::vector<std::string> names,
                     const std::string& caption, const std::string& current, OnSwitch onswitch)
    : values_(std::move(values)), names_(std::move(names)), onswitch_(std::move(onswitch)) {
  float top = 0;
  if (!caption.empty()) {
    auto cap = engine::TextField::Create(100, 10, Lang::GS(caption), "pixo", 8, GUI::BADCOLOR);
    AddChild(cap);
    top = 10;
  }
  auto step = [this](const std::string& n) { Step(n == "next" ? 1 : -1); };
  auto prev = ButtonGUI::Create("prev", "", "button-left_00", "button-leftOFF_00", 0, step);
  auto next = ButtonGUI::Create("next", "", "button-right_00", "button-rightOFF_00", 0, step);
  const float aw = prev->Width(), ah = prev->Height();
  prev->y = next->y = top;
  next->x = 100 - next->Width();
  // With arrows 10 wide the text gets 80 units from x 10, and the mark 78 from x 11.
  const float tw = 100 - 2 * aw;
  mark_ = engine::Quad::Create(std::max(0.f, tw - 2), std::max(0.f, ah - 2), GUI::DEFCOLOR);
  mark_->alpha = 0.3f;
  mark_->x = aw + 1;
  mark_->y = top + 1;
  text_ = engine::TextField::Create(tw, ah, "", "pixo", 8, GUI::DEFCOLOR);
  text_->x = aw;
  text_->y = top;
  text_->touchable = false;
  AddChild(mark_);
  AddChild(text_);
  AddChild(prev);
  AddChild(next);
  auto at = std::find(values_.begin(), values_.end(), current);
  // An empty or unknown current value starts at the first entry.
  index_ = current.empty() || at == values_.end() ? 0 : static_cast<int>(at - values_.begin());
  Show();
}

void vSwitcher::Show() {
  // A value without a matching name shows as empty text.
  text_->SetText(index_ < static_cast<int>(names_.size()) ? Lang::GS(names_[index_]) : "");
}

void vSwitcher::Step(int by) {
  const int n = static_cast<int>(values_.size());
  if (n == 0) return;
  index_ += by;
  // With three values, next from 2 gives 3 and wraps to 0; back from 0 gives -1 and wraps to 2.
  if (index_ >= n) index_ = 0;
  if (index_ < 0) index_ = n - 1;
  std::string value = values_[index_];
  if (onswitch_) {
    OnSwitch fn = onswitch_;  // the function may rebuild the screen
    fn(value);
  }
  Show();
}

void vSwitcher::KAinput(const std::string& action) {
  if (action == "enter" || action == "right")
    Step(1);
  else if (action == "left")
    Step(-1);
}
