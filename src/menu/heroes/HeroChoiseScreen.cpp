/*
 * Shows the heroes as a row of cards and lets clicks put them in or out of the team. BuildCards
 * makes the row from GUI::HEROES, and Refresh then marks the cards whose names are in the team. A
 * click that needs a member replaced stores the hero in pending and opens a pop-up, whose answer
 * arrives in OnSwitch. Creating a hero goes through a name prompt to MakeHero, which saves it and
 * opens its editing page.
 */
#include "menu/heroes/HeroChoiseScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/Trace.h"
#include "game/bodys/BodyMaker.h"
#include "game/bodys/herowear/MyBodyCreator.h"
#include "game/bodys/herowear/MyBodySave.h"
#include "menu/GUI.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/MultiSlider.h"
#include "menu/heroes/HeroPictures.h"
#include "menu/heroes/HeroRoster.h"
#include "menu/popups/PopTextInput.h"
#include "menu/popups/PopUpSwitch.h"
#include "menu/popups/PopUpTextSimple.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"
#include "shell/Rnd.h"

namespace {

HeroList& Team() {
  // The screen changes the team through the list in play, which is the saved one after FillHeroes.
  if (!PlayerData::GAME_quickheroes) PlayerData::GAME_quickheroes = PlayerData::GAME_heroes;
  return *PlayerData::GAME_quickheroes;
}

void ClosePopUp() {
  // The pop-up is held weakly, so with none open this does nothing.
  if (auto pop = GUI::CurrentPop.lock()) pop->OnClose("");
}

void Show(const engine::DisplayPtr& pop) {
  if (StGUI::STAGE) StGUI::STAGE->AddChild(pop);
}

bool InTeam(const std::string& name) {
  const HeroList& team = Team();
  return std::find(team.begin(), team.end(), name) != team.end();
}

}  // namespace

std::shared_ptr<HeroChoiseScreen> HeroChoiseScreen::Create() {
  auto screen = std::make_shared<HeroChoiseScreen>();
  // The card callbacks take weak_from_this, which only works once the shared pointer exists, hence
  // the step after construction.
  screen->BuildCards();
  return screen;
}

HeroChoiseScreen::HeroChoiseScreen() : GUIScreenBasic(true) {
  name = "heroes";
  GUI::backscreen = "menu.play";
  const float u = static_cast<float>(GMS::GUI_SCALE);
  auto back = ButtonGUI::BackAtRight(u);
  AddChild(back);
  auto create =
      ButtonGUI::Create("menu.creher", "XXX", "", "", 0, [this](const std::string&) { CreateHero(); });
  create->scaleX = create->scaleY = u;
  create->x = u;
  create->y = u;
  AddChild(create);
  auto filt = ButtonGUI::Create("filt", "", "button-filter_00", "OFF", 0,
                                [this](const std::string&) { FlipFilter(); });
  filt->scaleX = filt->scaleY = u;
  filt->x = back->x - filt->Width() - u;
  filt->y = u;
  AddChild(filt);
}

void HeroChoiseScreen::BuildCards() {
  // cards_ holds plain pointers into the old row, so both are emptied together before new cards
  // are made.
  if (row_) row_->RemoveFromParent(true);
  row_.reset();
  cards_.clear();
  const float u = static_cast<float>(GMS::GUI_SCALE);
  std::vector<engine::DisplayPtr> cards;
  std::string focus;
  std::weak_ptr<engine::DisplayObject> self = weak_from_this();
  for (const game::BodyPtr& hero : GUI::HEROES) {
    if (filter && !hero->my) continue;
    // Checked after the filter, so a current hero that is filtered out never becomes the focus.
    if (hero->name == PlayerData::GAME_currentBody) focus = hero->name;
    auto card = std::make_shared<BigHeroScreen>(hero, [self](const std::string& answer) {
      if (auto screen = std::dynamic_pointer_cast<HeroChoiseScreen>(self.lock())) screen->OnCardClick(answer);
    });
    card->scaleX = card->scaleY = u;
    cards_.push_back(card.get());
    cards.push_back(card);
  }
  row_ = MultiSlider::Create(cards);
  row_->name = "herocards";
  // One unit is left free below the cards: at height 720, unit 4 and a card height of 100, y is
  // 720 - 400 - 4 = 316.
  row_->y = std::trunc(static_cast<float>(GMS::screenY) - BigHeroScreen::kHeight * u - u);
  AddChild(row_);
  // The hero in play first; without it the row opens on its first card.
  if (focus.empty() && !row_->FocusList.empty()) focus = row_->FocusList.front();
  row_->Focus(focus);
  row_->FocusName = focus;
  Refresh();
}

void HeroChoiseScreen::Refresh() {
  // Compares by name, so each card's name has to match the hero name kept in the team.
  for (BigHeroScreen* card : cards_) card->SetCurrent(InTeam(card->name));
}

void HeroChoiseScreen::FlipFilter() {
  filter = !filter;
  BuildCards();
  // The focus list named the old cards.
  if (GUI::KEYER && !GUI::CurrentPop.lock()) GUI::KEYER->InitScreen();
}

void HeroChoiseScreen::OnCardClick(const std::string& answer) {
  const std::string prefix = "$click$";
  if (answer.rfind(prefix, 0) != 0) return;
  const std::string hero = answer.substr(prefix.size());
  if (roster::ClickTeam(Team(), hero) == roster::TeamChange::AskSwitch) {
    // Kept until the pop-up answers, because that answer names only the member to replace.
    pending = hero;
    std::weak_ptr<engine::DisplayObject> self = weak_from_this();
    Show(PopUpSwitch::Create([self](const std::string& member) {
      if (auto screen = std::dynamic_pointer_cast<HeroChoiseScreen>(self.lock())) screen->OnSwitch(member);
    }));
  }
  // Also reached when the pop-up has just been opened; the switch itself gets its own Refresh in
  // OnSwitch.
  Refresh();
  PlayerData::Save();
}

void HeroChoiseScreen::OnSwitch(const std::string& member) {
  // Written with the next save of the profile, as the switch answer always was.
  if (!pending.empty()) roster::SwitchMember(Team(), member, pending);
  // Once cleared, a second answer cannot repeat the switch.
  pending.clear();
  ClosePopUp();
  Refresh();
}

void HeroChoiseScreen::CreateHero() {
  std::vector<std::string> taken;
  // Takes every listed body, not just the own heroes, so the suggested name clashes with none of
  // them. The prompt gets the same list.
  for (const auto& [n, body] : game::BodyMaker::list) taken.push_back(n);
  const std::string first = roster::DefaultHeroName(
      [&taken](const std::string& n) { return std::find(taken.begin(), taken.end(), n) != taken.end(); },
      [] { return shell::Rnd(); });
  Show(PopTextInput::Create([](const std::string& n) { MakeHero(n); }, taken, first, "menu.heroname"));
}

void HeroChoiseScreen::MakeHero(const std::string& heroName) {
  game::MyBodyCreator made(heroName, 0xFFEDCB);
  // On a failed save the prompt is closed before the message appears, and neither the lists nor
  // the screen change.
  if (!game::MyBodySave(*made.b)) {
    ClosePopUp();
    Show(PopUpTextSimple::Create("hero.savefailed"));
    return;
  }
  // The lists are rebuilt before the move, since the editing page turns away a name that
  // BodyMaker::list does not hold as an own hero.
  GUI::InitBodys();
  GUI::NavigateTo("menu.edithero", heroName);
}
