/*
 * Installs the hooks through which the stage, the rules, the game mode and the controls reach the
 * HUD, the touch layer, the windows and the announcement lines. The stage's two factory hooks
 * create the HUD and the touch layer and keep weak references here, so whoever takes the returned
 * pointers owns them, and hooks that later find them gone do nothing. Lines are tracked by id in a
 * map, weakly too. Reset drops these references but leaves the hooks installed.
 */
#include "game/gui/GameGui.h"

#include <charconv>
#include <map>

#include "game/Controller.h"
#include "game/Weapon.h"
#include "game/gui/GuiArt.h"
#include "game/gui/PopLine.h"
#include "game/gui/PopPause.h"
#include "game/gui/PopUpScreen.h"
#include "game/gui/PopWin.h"
#include "game/logic/GameHooks.h"
#include "game/logic/Logic.h"
#include "game/mode/AsGame.h"
#include "game/stage/StGame.h"

namespace game {
namespace {

std::weak_ptr<GuiSprite> g_hud;
std::weak_ptr<ControllerLayer> g_controls;

// An entry can outlive its line, so an id found here may still give null from LineOf.
std::map<int, std::weak_ptr<PopLine>>& LineMap() {
  static std::map<int, std::weak_ptr<PopLine>> lines;
  return lines;
}

std::shared_ptr<PopLine> LineOf(int id) {
  auto it = LineMap().find(id);
  return it == LineMap().end() ? nullptr : it->second.lock();
}

// Lines go under any open window, above the HUD.
void AddLine(const std::shared_ptr<PopLine>& line) {
  StGame* root = StGame::THIS;
  if (!root) return;
  // Without a window the line is appended. With a window at index 2, the line takes 2 and the
  // window moves up to 3.
  int at = root->NumChildren();
  for (int i = 0; i < root->NumChildren(); ++i)
    if (root->GetChildAt(i)->name == "popupwindow") {
      at = i;
      break;
    }
  root->AddChildAt(line, at);
}

void ShowLine(int id, const std::string& text) {
  if (!StGame::THIS) return;
  auto line = PopLine::Create(text);
  // The map holds the line weakly, so the stage's child list is what keeps it alive once this
  // function returns.
  AddLine(line);
  line->Run(StGame::Clock());
  LineMap()[id] = line;
}

void DisposeLine(int id) {
  if (auto line = LineOf(id)) {
    line->Stop(StGame::Clock());
    line->RemoveFromParent(true);
  }
  // Erased even when the line itself has already gone, so no dead entry stays behind; an unknown
  // id is harmless.
  LineMap().erase(id);
}

void WeaponField(const std::string& text) {
  auto hud = g_hud.lock();
  if (!hud) return;
  // An empty text means there is no ammunition display at all, so icon and number both go.
  if (text.empty()) {
    hud->CleanWeaponField();
    return;
  }
  const std::string weapon = Logic::PLAYER && Logic::PLAYER->weapon ? Logic::PLAYER->weapon->name : "";
  int n = 0;
  // The whole text must be one int to take the short way: "12" does, while "12x" stops before the
  // end and a number too large sets ec, and both rebuild the field.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The same weapon only counts down: the text changes, the icon stays.
  if (hud->ammoText && hud->weaponName == weapon && ec == std::errc() && end == text.data() + text.size())
    hud->SetAmmo(n);
  else
    hud->SetWeaponField(text);
}

}  // namespace

void GameGui::Install() {
  StGame::hooks.makeGui = [] {
    ForgetMissingGuiArt();
    auto hud = GuiSprite::Create();
    g_hud = hud;
    return engine::DisplayPtr(hud);
  };
  StGame::hooks.makeController = [] {
    auto controls = ControllerLayer::Create();
    g_controls = controls;
    return engine::DisplayPtr(controls);
  };
  Controller::anchorRing = [](Point p) {
    if (auto c = g_controls.lock()) c->OnTouch(p);
  };
  Controller::nowTouch = [](Point p) {
    if (auto c = g_controls.lock()) c->NowTouch(p);
  };
  Controller::offTouch = [] {
    if (auto c = g_controls.lock()) c->offTouch();
  };
  Controller::gameRoot = [] { return static_cast<engine::Sprite*>(StGame::THIS); };
  Controller::closeWindow = [](engine::DisplayObject& o) {
    // A window has to go through its own Close; other objects are just taken off their parent.
    if (auto* w = dynamic_cast<PopUpWindow*>(&o))
      w->Close();
    else
      o.RemoveFromParent(true);
  };

  GameHooks::healthBar = [](double f) {
    if (auto hud = g_hud.lock()) hud->health(f);
  };
  GameHooks::scoreField = [](int total) {
    if (auto hud = g_hud.lock()) hud->score(total);
  };
  GameHooks::weaponField = WeaponField;
  GameHooks::heroStrip = [](int place) {
    if (auto hud = g_hud.lock()) hud->SetHero(place);
  };
  GameHooks::jetBar = [](bool visible, double value) {
    // The value counts only while the bar is visible; hiding removes the bar altogether.
    if (auto hud = g_hud.lock()) visible ? hud->ShowFlyTime(value) : hud->HideFlyTimer();
  };
  GameHooks::hudIcon = [](const std::string& type) {
    if (auto hud = g_hud.lock()) hud->SetIcon(type);
  };
  GameHooks::winScreen = [] {
    if (StGame::THIS) OpenWindow<PopWin>();
  };
  GameHooks::popUpScreen = [](const std::string& key) {
    if (StGame::THIS) OpenWindow<PopUpScreen>(key);
  };
  GameHooks::showLine = ShowLine;
  GameHooks::hideLine = [](int id) {
    if (auto line = LineOf(id)) {
      // Unlike DisposeLine, this leaves the line on the stage and in the map, so Lines still
      // counts it until it is disposed of.
      line->Stop(StGame::Clock());
      line->visible = false;
    }
  };
  GameHooks::disposeLine = DisposeLine;

  AsGame::hooks.openPause = [] {
    if (StGame::THIS) OpenWindow<PopPause>();
  };
  // With no current window the cast yields null, which reads as not open.
  AsGame::hooks.winOpen = [] { return dynamic_cast<PopWin*>(PopUpWindow::Current()) != nullptr; };
}

std::shared_ptr<GuiSprite> GameGui::Hud() {
  return g_hud.lock();
}

std::shared_ptr<ControllerLayer> GameGui::Controls() {
  return g_controls.lock();
}

int GameGui::Lines() {
  int n = 0;
  for (const auto& [id, line] : LineMap()) n += !line.expired();
  return n;
}

// Takes nothing off the stage: lines and HUD still shown there are merely no longer reachable from
// here.
void GameGui::Reset() {
  g_hud.reset();
  g_controls.reset();
  LineMap().clear();
  ForgetMissingGuiArt();
}

}  // namespace game
