#include "menu/GUI.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/Documents.h"
#include "game/bodys/BodyMaker.h"
#include "game/bodys/herowear/HeroWear.h"
#include "menu/GUIClikker.h"
#include "menu/GUIKeyboardInput.h"
#include "menu/PopUpBase.h"
#include "menu/StGUI.h"
#include "shell/DevTools.h"
#include "shell/ErrorCatch.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"
#include "shell/Lang.h"
#include "shell/Main.h"
#include "shell/PlayerData.h"
#include "world/OXL_BodyLoader.h"

void GUI::Run(const std::string& requested) {
  // A start over a running menu replaces it: one menu stage at a time.
  if (stage) Clean();
  // Positional sound has no models to reload yet; the order below keeps the scale change after it.
  std::string first = requested.empty() ? "disclaimer" : requested;
  if (!LASTSCREEN.empty()) {
    first = LASTSCREEN;
    LASTSCREEN.clear();
  }
  InitBodys();
  GMS::GUI_SCALE = GMS::screenY / 120;
  screen = first;
  screenValue.clear();
  CLIKKER = std::make_unique<GUIClikker>();
  KEYER = std::make_unique<GUIKeyboardInput>();
  KBControl::menuFocus = [] { return KEYER != nullptr; };
  KBControl::menuKey = [](const std::string& action) {
    if (action == "back")
      BackScreen();
    else if (!TYPING.expired())
      return;  // the keys are typing a name
    else if (KEYER)
      KEYER->KI(action);
  };
  KBControl::menuDeveloper = &DeveloperKey;
  Lang::SetLang(PlayerData::LANGUAGE);

  stage = engine::Stage::Create(static_cast<float>(GMS::screenX), static_cast<float>(GMS::screenY), 0);
  stage->name = "menu";
  stage->multitouch = false;
  auto root = std::make_shared<StGUI>();
  stage->AddChild(root);
  if (Main::STAGE) Main::STAGE->AddGpuStage(stage);
  StGUI::Start(root);
}

void GUI::DeveloperKey(const std::string& action) {
  if (action == "screenshot") {
    ScreenShootSave{};
  } else if (action == "headlines") {
    HeadLinesMaker{};
  } else if (action == "rebuild") {
    NavigateTo(screen, screenValue);  // with its value, so an own hero's page opens on that hero
  } else if (action == "firstrun") {
    NavigateTo("menu.main");
  } else if (action == "reloadmenu") {
    // After the key's dispatch: the menu goes and comes back on the main screen.
    engine::Get().loop.Post([] {
      Clean();
      GMS::RunMenu("menu.main");
    });
  }
}

void GUI::NavigateTo(const std::string& route, const std::string& value) {
  CurrentPop.reset();  // not closed: it leaves with the cleared stage
  if (KEYER) KEYER->SWITCH_SCREEN();
  StGUI::cameFrom = screen;
  screen = route;
  screenValue = value;
  engine::Trace("[SCREEN " + route + "]");
  StGUI::BuildScreen(route, value);
  if (KEYER) KEYER->InitScreen();
}

void GUI::BackScreen() {
  if (std::shared_ptr<PopUpBase> pop = CurrentPop.lock()) {
    pop->OnClose("");
    return;
  }
  if (!backscreen.empty()) NavigateTo(backscreen);
}

void GUI::KeyBoardInput(const std::string& action) {
  if (action == "backscreen" && !backscreen.empty()) NavigateTo(backscreen);
}

void GUI::SetCurrentPopUp(const std::shared_ptr<PopUpBase>& pop) {
  CurrentPop = pop;
  if (!KEYER) return;
  KEYER->SWITCH_SCREEN();
  KEYER->InitScreen(pop.get());
}

void GUI::UnSetCurrentPopUp() {
  // The focus list goes first, so nothing can press a control of the pop-up once it is gone.
  if (KEYER) KEYER->SWITCH_SCREEN();
  if (std::shared_ptr<PopUpBase> pop = CurrentPop.lock()) pop->RemoveFromParent(true);
  CurrentPop.reset();
  if (KEYER) KEYER->InitScreen();
}

void GUI::InitBodys() {
  game::HeroWear::Read();
  world::OXL_BodyLoader loader;
  game::BodyMaker::SetBodysXML(game::ListOf(loader.OXLbodys), game::KeyedOf(loader.OXLmodels));
  loader.clean();
  HEROES.clear();
  HERO_NAMES.clear();
  for (const auto& [name, body] : game::BodyMaker::list)
    if (body->hero) HEROES.push_back(body);
  std::stable_sort(HEROES.begin(), HEROES.end(),
                   [](const game::BodyPtr& a, const game::BodyPtr& b) { return a->price < b->price; });
  for (const game::BodyPtr& b : HEROES) HERO_NAMES.push_back(b->name);
}

void GUI::Clean() {
  StGUI::StopChain();
  KBControl::menuFocus = nullptr;
  KBControl::menuKey = nullptr;
  KBControl::menuDeveloper = nullptr;
  if (KEYER) KEYER->SWITCH_SCREEN();
  if (StGUI::STAGE) StGUI::STAGE->RemoveChildren(true);
  CurrentPop.reset();
  CLIKKER.reset();
  KEYER.reset();
  // The game start rebuilds the catalogue these templates belong to.
  HEROES.clear();
  HERO_NAMES.clear();
  CURRENT_BODY.reset();
  StGUI::DropArt();
  if (stage) {
    if (Main::STAGE) Main::STAGE->RemoveGpuStage(stage.get());
    stage->Dispose();
    stage.reset();
  }
  StGUI::STAGE.reset();
  GMS::CleanMemory();
}

void GUI::FailStart(const std::string& what) {
  engine::Trace("[MENU START FAILED " + what + "]");
  StGUI::StopChain();
  ErrorCatch("GUI error: " + what);
}

void GUI::Reset() {
  if (KEYER) KEYER->SWITCH_SCREEN();
  KBControl::menuFocus = nullptr;
  KBControl::menuKey = nullptr;
  KBControl::menuDeveloper = nullptr;
  StGUI::StopChain();
  StGUI::DropArt();
  if (stage && Main::STAGE) Main::STAGE->RemoveGpuStage(stage.get());
  stage.reset();
  StGUI::STAGE.reset();
  StGUI::cameFrom.clear();
  screen.clear();
  LASTSCREEN.clear();
  backscreen.clear();
  screenValue.clear();
  CurrentPop.reset();
  TYPING.reset();
  CLIKKER.reset();
  KEYER.reset();
  HEROES.clear();
  HERO_NAMES.clear();
  CURRENT_BODY.reset();
}
