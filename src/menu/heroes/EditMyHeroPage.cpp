/*
 * Builds the editing page around GUI::CURRENT_BODY, the one hero that the figure, the shop column
 * and the custom settings all work on. The constructor sets that body, and Build then lays out the
 * controls from it. Answers from the shop come back to OnWearClick as prefixed strings, which
 * either try something on, recolour the skin or buy. Clean writes the body and lets go of it, so
 * it has to run last.
 */
#include "menu/heroes/EditMyHeroPage.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/bodys/BodyMaker.h"
#include "game/bodys/herowear/MyBodySave.h"
#include "menu/GUI.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/heroes/HeroPictures.h"
#include "menu/heroes/ShopParts.h"
#include "menu/heroes/WearShop.h"
#include "menu/popups/PopHeroCustoms.h"
#include "menu/popups/PopUpButton.h"
#include "menu/popups/PopUpTextSimple.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"

namespace {

bool IsOwnHero(const std::string& name) {
  // Uses find, so asking about an unknown name adds no entry to the list.
  auto it = game::BodyMaker::list.find(name);
  return it != game::BodyMaker::list.end() && it->second && it->second->my;
}

void Show(const engine::DisplayPtr& pop) {
  if (StGUI::STAGE) StGUI::STAGE->AddChild(pop);
}

// "slot###item" after a prefix.
bool SlotAndItem(const std::string& rest, std::string& slot, std::string& item) {
  // For "head###cap" the separator is at 4, so the slot is "head" and the item starts at 7.
  // Without a separator the answer is turned down and both outputs stay as they were.
  const size_t at = rest.find("###");
  if (at == std::string::npos) return false;
  slot = rest.substr(0, at);
  item = rest.substr(at + 3);
  return true;
}

}  // namespace

std::shared_ptr<EditMyHeroPage> EditMyHeroPage::Create(const std::string& heroName) {
  if (!IsOwnHero(heroName)) {
    // Opening a stand-in would write a file for a hero that is not there.
    engine::Trace("[NO OWN HERO " + heroName + "]");
    if (engine::Installed())
      engine::Get().loop.Post([] {
        if (StGUI::STAGE) GUI::NavigateTo("menu.team");
      });
    return nullptr;
  }
  auto page = std::make_shared<EditMyHeroPage>(heroName);
  // Build needs weak_from_this, which is empty until the shared pointer owns the page, so it
  // cannot run in the constructor.
  page->Build();
  return page;
}

EditMyHeroPage::EditMyHeroPage(const std::string& heroName) : GUIScreenBasic(true) {
  name = "edithero";
  GUI::backscreen = "menu.team";
  GUI::CURRENT_BODY = game::BodyMaker::GetBody(heroName, false);
}

void EditMyHeroPage::Build() {
  const float u = static_cast<float>(GMS::GUI_SCALE);
  const float sw = static_cast<float>(GMS::screenX), sh = static_cast<float>(GMS::screenY);
  AddChild(ButtonGUI::BackAtRight(u));

  coins_ = engine::TextField::Create(sw / 2, 10 * u, "", "pixo", 8 * u, GUI::DEFCOLOR);
  coins_->name = "coins";
  coins_->hAlign = engine::Align::Left;
  coins_->x = u;
  coins_->y = u;
  AddChild(coins_);
  SetScore();

  figure_ = std::make_shared<MyHeroSprite>(*GUI::CURRENT_BODY);
  // As large as the unit allows, within most of the screen's height.
  const float tall = std::max(1.0f, figure_->Height());
  // With a screen height of 720 and a figure 200 tall, 504 / 200 rounds down to 2. A figure 60
  // tall would allow 8, but a unit of 4 caps it at 4. The scale never drops below 1.
  const float scale = std::max(1.0f, std::min(u, std::floor(sh * 0.7f / tall)));
  figure_->scaleX = figure_->scaleY = scale;
  figure_->x = u;
  figure_->y = std::trunc((sh - figure_->Height()) / 2);
  AddChild(figure_);

  const float left = figure_->x + figure_->Width() + u;
  // The column is scaled by the unit afterwards, so its width is in menu units: (1280 - 400) / 4 -
  // 2 gives 218.
  const float width = std::max(20.0f, std::floor((sw - left) / u) - 2);
  std::weak_ptr<engine::DisplayObject> self = weak_from_this();
  // The page owns the shop, so a strong pointer in the callback would keep both alive for good.
  shop_ = std::make_shared<WearsAndOther>(width, [self](const std::string& answer, int64_t price) {
    if (auto page = std::dynamic_pointer_cast<EditMyHeroPage>(self.lock())) page->OnWearClick(answer, price);
  });
  shop_->scaleX = shop_->scaleY = u;
  shop_->x = left;
  shop_->y = std::trunc((sh - shop_->Height()) / 2);
  AddChild(shop_);

  auto remove = ButtonGUI::Create("remove", "", "button-close_00", "OFF", 0, [](const std::string&) {
    Show(PopUpButton::Create("special.removebody.desc", "special.removebody"));
  });
  remove->scaleX = remove->scaleY = u;
  remove->x = sw - remove->Width() - u;
  remove->y = sh - remove->Height() - u;
  AddChild(remove);
  auto custom = ButtonGUI::Create("customset", "", "button-custset_00", "OFF", 0, [](const std::string&) {
    if (!GUI::CURRENT_BODY) return;
    Show(PopHeroCustoms::Create(GUI::CURRENT_BODY, [](double fraction, const std::string& what) {
      if (!GUI::CURRENT_BODY) return;
      // These go straight into the current body and reach the disk when Clean saves it.
      if (what == "speed") GUI::CURRENT_BODY->mySpeedLimit = fraction;
      if (what == "jump") GUI::CURRENT_BODY->myJumpLimit = fraction;
    }));
  });
  custom->scaleX = custom->scaleY = u;
  custom->x = remove->x - custom->Width() - u;
  custom->y = remove->y;
  AddChild(custom);
  ListernerX();
}

void EditMyHeroPage::SetScore() {
  if (PlayerData::SCORE < 0) PlayerData::SCORE = 0;
  if (coins_) coins_->SetText(std::to_string(PlayerData::SCORE) + "$");
}

void EditMyHeroPage::OnWearClick(const std::string& answer, int64_t) {
  game::BodyPtr hero = GUI::CURRENT_BODY;
  if (!hero) return;
  std::string slot, item;
  shop::Outcome outcome = shop::Outcome::Refused;
  if (answer.rfind("$color$", 0) == 0) {
    char* end = nullptr;
    const unsigned long colour = std::strtoul(answer.c_str() + 7, &end, 10);
    // A number with trailing characters or above 0xFFFFFF leaves the skin as it is.
    if (end && *end == '\0' && colour <= 0xFFFFFF) {
      hero->mySkin = static_cast<uint32_t>(colour);
      figure_->Tint(hero->mySkin);
    }
    return;
  }
  if (answer.rfind("$wear$", 0) == 0) {
    // Trying wear on changes the figure without calling any purchase.
    if (SlotAndItem(answer.substr(6), slot, item)) figure_->SetToNew(slot, item);
    return;
  }
  if (answer.rfind("$askbuywear$", 0) == 0) {
    if (!SlotAndItem(answer.substr(12), slot, item)) return;
    outcome = shop::BuyWear(*hero, slot, item);
  } else if (answer.rfind("$HSJ$", 0) == 0 && answer.size() == 6) {
    outcome = shop::BuyBoost(*hero, answer[5]);
  } else {
    return;
  }
  // Runs after a refused purchase too, so the coin line and the prices match the present state.
  SetScore();
  shop_->Recalculate();
  if (outcome == shop::Outcome::SaveFailed) {
    // Nothing was bought: the figure shows what the hero wears again.
    if (!slot.empty())
      if (const std::string* worn = shop::WornField(*hero, slot)) figure_->SetToNew(slot, *worn);
    Show(PopUpTextSimple::Create("hero.savefailed"));
  }
}

void EditMyHeroPage::Clean() {
  if (cleaned_) return;
  cleaned_ = true;
  // The save comes before the reset, which drops the page's body, and before the lists are
  // rebuilt.
  if (GUI::CURRENT_BODY) game::MyBodySave(*GUI::CURRENT_BODY);
  GUI::CURRENT_BODY.reset();
  GUI::InitBodys();
}
