/*
 * Makes the shop column: the boost buttons, one line per wear slot and the skin colours, stacked
 * by fixed heights. The parts read the hero from GUI::CURRENT_BODY and the coins from
 * PlayerData::SCORE whenever they work themselves out, but do not watch either, so the owner calls
 * Recalculate after a change. They buy and wear nothing themselves: each press or step goes out as
 * a tagged answer with an amount, and the receiver acts on it.
 */
#include "menu/heroes/ShopParts.h"

#include <algorithm>
#include <cmath>

#include "menu/GUI.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/heroes/HeroPictures.h"
#include "menu/heroes/WearShop.h"
#include "menu/popups/PopUpTextSimple.h"
#include "shell/Lang.h"
#include "shell/PlayerData.h"

namespace {

// Asked anew on each use, so the parts follow a change of the current hero. It is null when there
// is none, and callers have to allow for that.
const game::Body* Hero() {
  return GUI::CURRENT_BODY.get();
}

std::shared_ptr<engine::TextField> Words(float w, float h, const std::string& text, float size,
                                         engine::Rgb colour) {
  auto t = engine::TextField::Create(w, h, text, "pixo", size, colour);
  t->hAlign = engine::Align::Left;
  return t;
}

std::string Coins(int64_t n) {
  return std::to_string(n) + "$";
}

}  // namespace

// ---------------------------------------------------------------- wear line

WearLine::WearLine(float width, const std::string& slot, ShopAnswer onclick)
    : slot_(slot), onclick_(std::move(onclick)), items_(shop::SlotList(slot)) {
  name = "wear." + slot;
  auto left =
      ButtonGUI::Create("left", "", "button-left_00", "OFF", 0, [this](const std::string&) { Set("", "l"); });
  AddChild(left);
  auto right = ButtonGUI::Create("right", "", "button-right_00", "OFF", 0,
                                 [this](const std::string&) { Set("", "r"); });
  right->x = width - right->Width();
  AddChild(right);
  // The row is laid out from both ends: arrows outside, the buy button beside the right one, and
  // the item's name in what is left.
  buy_ = ButtonGUI::Create("buy", "$", "button-small_00", "OFF", 0, [this](const std::string&) {
    // An item the catalogue lacks has nothing to buy.
    if (!shown_) return;
    ShopAnswer fn = onclick_;
    // Slot and item are parted by "###", as in "$askbuywear$head###" and the item's name. The
    // price is the one Check worked out last.
    fn("$askbuywear$" + slot_ + "###" + shown_->name, price_);
  });
  buy_->x = right->x - buy_->Width() - 1;
  AddChild(buy_);
  const float textLeft = left->Width() + 1;
  // The width is held at 1 or more, so a very narrow row cannot ask for a field of negative size.
  item_ = Words(std::max(1.0f, buy_->x - textLeft - 1), 8, "", 8, GUI::DEFCOLOR);
  item_->name = "item";
  item_->x = textLeft;
  AddChild(item_);
  skills_ = std::make_shared<SkillsLineWear>();
  skills_->x = textLeft;
  skills_->y = 9;
  AddChild(skills_);
  // The price takes the space between the icons and the buy button, so both have to be placed
  // before it.
  price_text_ = Words(std::max(1.0f, buy_->x - skills_->x - skills_->Width() - 2), 7, "", 6, GUI::DEFCOLOR);
  price_text_->name = "price";
  price_text_->x = skills_->x + skills_->Width() + 1;
  price_text_->y = 9;
  AddChild(price_text_);
  const game::Body* hero = Hero();
  const std::string* worn = hero ? shop::WornField(*hero, slot) : nullptr;
  shownName_ = worn ? *worn : "";
  // Starts at the worn item, or at the list's last one when nothing is worn. Set also reports what
  // it shows, so the callback can already run during construction.
  Set(shownName_);
}

// A given name wins over act. With an empty name, "l" and "r" step through the slot's items, and
// any other act leaves the line on its present item if the list has it.
void WearLine::Set(const std::string& itemName, const std::string& act) {
  const int n = static_cast<int>(items_.size());
  if (!itemName.empty()) {
    shownName_ = itemName;
  } else if (n > 0) {
    // Stays -1 for a name that is not in the list: "r" then leads to the first item, "l" to the
    // last. Otherwise the ends wrap, so among 5 items "r" from 4 gives 5 and then 0.
    int index = -1;
    for (int i = 0; i < n; ++i)
      if (items_[static_cast<size_t>(i)]->name == shownName_) index = i;
    if (act == "l") index -= 1;
    if (act == "r") index += 1;
    if (index < 0) index = n - 1;
    if (index >= n) index = 0;
    shownName_ = items_[static_cast<size_t>(index)]->name;
  }
  shown_ = shop::FindInSlot(slot_, shownName_);
  // A long name is set smaller rather than on a second line, which the row has no room for.
  const float room = item_->LocalBounds().width;
  // Measured at full size in a very wide field, so nothing wraps. With room for 40 and a text 50
  // wide, 8 * 40 / 50 = 6.4 gives size 6; 4 is the smallest.
  item_->fontSize = 8;
  item_->SetSize(10000, 8);
  item_->SetText(Lang::GS(shownName_));
  const float wide = item_->TextBounds().width;
  if (wide > room) item_->fontSize = std::max(4.0f, std::floor(8 * room / wide));
  item_->SetSize(room, 8);
  // Price and button are brought up to date before the callback hears of the new item.
  Check();
  if (shownName_.empty()) return;
  // Called from a copy, since the receiver may replace this line. The amount is 0 because nothing
  // is bought by showing an item.
  ShopAnswer fn = onclick_;
  if (fn) fn("$wear$" + slot_ + "###" + shownName_, 0);
}

void WearLine::Check() {
  const game::Body* hero = Hero();
  // A worn item the catalogue lacks shows its name only: nothing of it is for sale.
  const bool worn = !shown_ || !hero || shop::IsWorn(*hero, shown_->name);
  price_ = shown_ && hero ? shop::Price(*hero, slot_, *shown_) : 0;
  buy_->visible = price_text_->visible = !worn;
  // The other branch is reached only with both an item and a hero, which is why it may dereference
  // them. Hiding the button also disables it, so neither flag is left over from the item shown
  // before.
  if (worn) {
    buy_->enabled = false;
  } else {
    const bool affordable = shop::CanBuyWear(*hero, slot_, shown_->name, PlayerData::SCORE);
    buy_->enabled = affordable;
    buy_->alpha = affordable ? 1 : 0.5f;
    price_text_->color = affordable ? GUI::DEFCOLOR : GUI::BADCOLOR;
    price_text_->SetText(Coins(price_));
  }
  if (shown_)
    skills_->Set(*shown_);
  else
    skills_->Set(game::Wear{});
}

// The keys take the same paths as the buttons. "enter" is passed on only while the buy button is
// both shown and enabled.
void WearLine::KAinput(const std::string& action) {
  if (action == "left") {
    Set("", "l");
  } else if (action == "right") {
    Set("", "r");
  } else if (action == "enter" && buy_->enabled && buy_->visible) {
    buy_->KAinput("enter");
  }
}

// ---------------------------------------------------------------- boosts

namespace {
// The button's name has to be the kind letter as a string, because Plus finds the button by that
// letter.
const struct {
  char kind;
  const char* button;
  const char* line;
  engine::Rgb colour;
} kBoostLook[] = {
    {'h', "h", "health.line", BigHeroScreen::COLOR_HEALTH},
    {'s', "s", "speed.line", BigHeroScreen::COLOR_SPEED},
    {'j', "j", "jump.line", BigHeroScreen::COLOR_JUMP},
};
}  // namespace

HealthJumpSpeed::HealthJumpSpeed(float width, ShopAnswer onclick) : onclick_(std::move(onclick)) {
  name = "boosts";
  // A width of 120 gives groups of 38 that begin at 0, 40 and 80.
  const float group = std::trunc(width / 3) - 2;
  float x = 0;
  for (const auto& look : kBoostLook) {
    // Dereferenced unchecked, so every kind in the table must be one that shop::BoostOf knows.
    const shop::Boost& boost = *shop::BoostOf(look.kind);
    auto plus =
        ButtonGUI::Create(look.button, "", "button-plus_00", "OFF", 0, [this, look](const std::string&) {
          ShopAnswer fn = onclick_;
          fn(std::string("$HSJ$") + look.button, shop::BoostOf(look.kind)->price);
        });
    plus->x = x;
    plus->y = std::trunc((12 - plus->Height()) / 2);
    AddChild(plus);
    // Update scales all three bars by this one value; the groups share one width and one button
    // picture.
    track_ = std::max(1.0f, group - plus->Width() - 1);
    auto faint = engine::Quad::Create(track_, 4, 0xFFFFFF);
    faint->alpha = 0.2f;
    faint->x = plus->x + plus->Width() + 1;
    faint->y = 1;
    AddChild(faint);
    // Created empty; Update gives it its length.
    auto fill = engine::Quad::Create(0, 4, look.colour);
    fill->name = std::string("fill.") + look.kind;
    fill->x = faint->x;
    fill->y = faint->y;
    AddChild(fill);
    auto price = Words(track_, 6, Coins(boost.price), 6, GUI::DEFCOLOR);
    price->name = look.line;
    price->x = faint->x;
    price->y = 6;
    const std::string key = std::string("redh.") + look.line;
    price
        ->OnTouch([key](engine::TouchEvent& e) {
          if (e.phase == engine::TouchPhase::Ended && StGUI::STAGE)
            StGUI::STAGE->AddChild(PopUpTextSimple::Create(key));
        })
        .Detach();
    AddChild(price);
    x += group + 2;
  }
  // Drops the listeners of the buttons and price texts when the block leaves the stage.
  AddEventListener(engine::EventType::RemovedFromStage, [this](engine::Event&) {
    for (int i = 0; i < NumChildren(); ++i) GetChildAt(i)->RemoveEventListeners();
  }).Detach();
  // Needs all buttons and bars in place, since it finds them by name.
  Update();
}

ButtonGUI* HealthJumpSpeed::Plus(char kind) const {
  return dynamic_cast<ButtonGUI*>(GetChildByName(std::string(1, kind)));
}

engine::Quad* HealthJumpSpeed::Fill(char kind) const {
  return dynamic_cast<engine::Quad*>(GetChildByName(std::string("fill.") + kind));
}

void HealthJumpSpeed::Update() {
  const game::Body* hero = Hero();
  for (const auto& look : kBoostLook) {
    const shop::Boost& boost = *shop::BoostOf(look.kind);
    const bool can = hero && shop::CanBuyBoost(*hero, look.kind, PlayerData::SCORE);
    if (ButtonGUI* plus = Plus(look.kind)) {
      plus->enabled = can;
      plus->alpha = can ? 1 : 0.5f;
    }
    // A value of 30 against a cap of 120 fills a quarter of the track; values past the cap stop at
    // its end. Without a hero the bars are empty and the buttons disabled.
    const double share = hero ? std::clamp(shop::BoostValue(*hero, look.kind) / boost.cap, 0.0, 1.0) : 0;
    if (engine::Quad* fill = Fill(look.kind)) fill->SetSize(static_cast<float>(track_ * share), 4);
  }
}

// ---------------------------------------------------------------- colours

const std::vector<uint32_t>& SkinColoriser::Colours() {
  static const std::vector<uint32_t> colours = {0xFFFBE0, 0xFFCEAD, 0xEEBA92, 0xC99B7E,
                                                0x795242, 0xFF4343, 0xFFF89A, 0x4F423F};
  return colours;
}

SkinColoriser::SkinColoriser(std::function<void(const std::string&)> onclick, const std::string& prefix) {
  name = "colours";
  float x = 0;
  for (uint32_t colour : Colours()) {
    // The colour goes into the name as a decimal number, so 0xFFFBE0 with the prefix "$color$"
    // answers "$color$16776160". The receiver has to read it back that way.
    auto button = ButtonGUI::Create(prefix + std::to_string(colour), "", "button-color_00", "button-color_00",
                                    colour, onclick);
    button->x = x;
    x += button->Width() + 1;
    AddChild(button);
  }
}

// ---------------------------------------------------------------- column

WearsAndOther::WearsAndOther(float width, ShopAnswer onclick) {
  name = "shop";
  boosts_ = std::make_shared<HealthJumpSpeed>(width, onclick);
  AddChild(boosts_);
  float y = 12 + 1;
  for (const std::string& slot : {"head", "body", "weapon", "leg"}) {
    // Each line may send its "$wear$" answer from its constructor, so onclick has to cope with
    // answers before the column is finished.
    auto line = std::make_shared<WearLine>(width, slot, onclick);
    line->y = y;
    y += 16 + 1;
    AddChild(line);
    lines_.push_back(line);
  }
  // Colour buttons send only a name; the wrapper adds an amount of 0 to fit the shop's answer
  // form.
  auto colours =
      std::make_shared<SkinColoriser>([onclick](const std::string& n) { onclick(n, 0); }, "$color$");
  colours->y = y;
  AddChild(colours);
}

// The column keeps ownership of the line; an unknown slot gives null.
WearLine* WearsAndOther::Line(const std::string& slot) const {
  for (const auto& l : lines_)
    if (l->Slot() == slot) return l.get();
  return nullptr;
}

// The boosts share the same coins as the wear lines, so a purchase in either can change what the
// other may still offer.
void WearsAndOther::Recalculate() {
  boosts_->Update();
  // The coins or the worn items changed: every line works its price out again where it stands.
  for (const auto& l : lines_) l->Recheck();
}
