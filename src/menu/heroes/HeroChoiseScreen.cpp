#include "menu/heroes/HeroChoiseScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/Trace.h"
#include "game/bodys/BodyMaker.h"
#include "game/bodys/herowear/MyBodyCreator.h"
#include "game/bodys/herowear/MyBodySave.h"
#include "menu/GUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/heroes/CardRow.h"
#include "menu/heroes/HeroPictures.h"
#include "menu/heroes/HeroRoster.h"
#include "menu/heroes/MenuAsk.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"
#include "shell/Rnd.h"

namespace {

HeroList& Team() {
  // The screen changes the team through the list in play, which is the saved one after FillHeroes.
  if (!PlayerData::GAME_quickheroes) PlayerData::GAME_quickheroes = PlayerData::GAME_heroes;
  return *PlayerData::GAME_quickheroes;
}

bool InTeam(const std::string& name) {
  const HeroList& team = Team();
  return std::find(team.begin(), team.end(), name) != team.end();
}

}  // namespace

std::shared_ptr<HeroChoiseScreen> HeroChoiseScreen::Create() {
  auto screen = std::make_shared<HeroChoiseScreen>();
  screen->BuildCards();
  return screen;
}

HeroChoiseScreen::HeroChoiseScreen() : GUIScreenBasic(true) {
  name = "heroes";
  GUI::backscreen = "menu.play";
  const float u = static_cast<float>(GMS::GUI_SCALE);
  auto back = ButtonGUI::Create("menu.back", "XXX");
  back->scaleX = back->scaleY = u;
  back->x = static_cast<float>(GMS::screenX) - back->Width() - u;
  back->y = u;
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
  if (row_) row_->RemoveFromParent(true);
  row_.reset();
  const float u = static_cast<float>(GMS::GUI_SCALE);
  std::vector<engine::DisplayPtr> cards;
  int focus = 0;
  std::weak_ptr<engine::DisplayObject> self = weak_from_this();
  for (const game::BodyPtr& hero : GUI::HEROES) {
    if (filter && !hero->my) continue;
    if (hero->name == PlayerData::GAME_currentBody) focus = static_cast<int>(cards.size());
    cards.push_back(std::make_shared<BigHeroScreen>(hero, [self](const std::string& answer) {
      if (auto screen = std::dynamic_pointer_cast<HeroChoiseScreen>(self.lock())) screen->OnCardClick(answer);
    }));
  }
  row_ = std::make_shared<CardRow>(std::move(cards), u, u, static_cast<float>(GMS::screenX) - 2 * u,
                                   [](engine::DisplayObject& card, const std::string& action) {
                                     if (auto* c = dynamic_cast<BigHeroScreen*>(&card)) c->KAsubInput(action);
                                   });
  row_->x = u;
  row_->y = std::trunc(static_cast<float>(GMS::screenY) - BigHeroScreen::kHeight * u - u);
  AddChild(row_);
  row_->Focus(focus);
  Refresh();
}

void HeroChoiseScreen::Refresh() {
  if (!row_) return;
  for (int i = 0; i < row_->Count(); ++i)
    if (auto* card = dynamic_cast<BigHeroScreen*>(row_->Card(i))) card->SetCurrent(InTeam(card->name));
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
    pending = hero;
    std::weak_ptr<engine::DisplayObject> self = weak_from_this();
    ask::Switch([self](const std::string& member) {
      if (auto screen = std::dynamic_pointer_cast<HeroChoiseScreen>(self.lock())) screen->OnSwitch(member);
    });
  }
  Refresh();
  PlayerData::Save();
}

void HeroChoiseScreen::OnSwitch(const std::string& member) {
  // Written with the next save of the profile, as the switch answer always was.
  if (!pending.empty()) roster::SwitchMember(Team(), member, pending);
  pending.clear();
  ask::Close();
  Refresh();
}

void HeroChoiseScreen::CreateHero() {
  std::vector<std::string> taken;
  for (const auto& [n, body] : game::BodyMaker::list) taken.push_back(n);
  const std::string first = roster::DefaultHeroName(
      [&taken](const std::string& n) { return std::find(taken.begin(), taken.end(), n) != taken.end(); },
      [] { return shell::Rnd(); });
  ask::Name("menu.heroname", first, taken, [](const std::string& n) { MakeHero(n); });
}

void HeroChoiseScreen::MakeHero(const std::string& heroName) {
  game::MyBodyCreator made(heroName, 0xFFEDCB);
  if (!game::MyBodySave(*made.b)) {
    ask::Close();
    ask::Text("hero.savefailed");
    return;
  }
  GUI::InitBodys();
  GUI::NavigateTo("menu.edithero", heroName);
}
