/*
 * Turns touches and keys into flags on Logic::PLAYER, such as move_left and jumpButtonDown, and
 * turns the buttons of in-game windows into level changes. Touches come in through OnTouch and
 * keys through GameKey. InitPopUp sets PauseNow and builds a navigator that from then on also
 * receives key presses, until ClosePopUp drops it. A window button goes from GameGuiButtons
 * through the event queue to RunButton, which stops the game, starts the next screen and closes
 * the window. The state is static, so it outlives a Controller object.
 */
#include "game/Controller.h"

#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/logic/Force.h"
#include "game/logic/GameHooks.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBodys.h"
#include "game/logic/LogicPlayer.h"
#include "game/logic/Mover.h"
#include "shell/DevTools.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"
#include "shell/PlayerData.h"
#include "shell/Rnd.h"

namespace game {
namespace {

// A missing team or a team of one has nobody to switch to.
bool TeamOfMany() {
  return PlayerData::GAME_quickheroes && PlayerData::GAME_quickheroes->size() > 1;
}

// Runs after the current event's dispatch has returned, or at once without an engine.
void Later(std::function<void()> fn) {
  if (engine::Installed())
    engine::Get().loop.Post(std::move(fn));
  else
    fn();
}

}  // namespace

// ---------------------------------------------------------------- window navigation

GamePauseKBcontrols::GamePauseKBcontrols(engine::Sprite* column) {
  // Children that are not Pressable are skipped. A null column, or one without buttons, leaves the
  // navigator inactive, and KInput then ignores keys.
  if (column)
    for (const auto& child : column->Children())
      if (dynamic_cast<Pressable*>(child.get())) buttons.push_back(child);
  active = !buttons.empty();
}

void GamePauseKBcontrols::KInput(uint32_t code) {
  if (!active) return;
  int step = 0;
  if (code == KBControl::act_up)
    step = -1;
  else if (code == KBControl::act_down)
    step = 1;
  else if (code == KBControl::act_fire || code == KBControl::act_jump) {
    // The task holds its own pointer to the button, so the button still exists when the task runs,
    // even if Clean has emptied the list by then. With nothing highlighted the key does nothing.
    if (cc)
      Later([button = cc] {
        if (auto* p = dynamic_cast<Pressable*>(button.get())) p->OnPress();
      });
    return;
  }
  if (step == 0) return;
  for (const auto& b : buttons) b->alpha = 1;
  const int n = static_cast<int>(buttons.size());
  // The first press down highlights the top button and the first press up the last one. After that
  // the added n keeps the remainder from going negative: with 3 buttons, up from 0 gives (-1 % 3 +
  // 3) % 3 = 2.
  if (current < 0)
    current = step > 0 ? 0 : n - 1;
  else
    current = ((current + step) % n + n) % n;
  cc = buttons[current];
  cc->alpha = 0.5f;
}

void GamePauseKBcontrols::Clean() {
  active = false;
  current = -1;
  cc = nullptr;
  buttons.clear();
}

// ---------------------------------------------------------------- the controller

Controller::Controller() {
  // Only the touch state and the hand-over flag are cleared here; PauseNow, KBinput and the hooks
  // stay as they were set, and Reset is what clears those too.
  touchpoint.reset();
  nowpoint = {};
  hovering_.clear();
  handingOver_ = false;
  KBControl::gameKey = [](uint32_t code, bool down) { GameKey(code, down); };
}

void Controller::Reset() {
  PauseNow = false;
  KBinput.reset();
  touchpoint.reset();
  nowpoint = {};
  hovering_.clear();
  handingOver_ = false;
  anchorRing = nowTouch = nullptr;
  offTouch = nullptr;
  gameRoot = nullptr;
  closeWindow = nullptr;
  screenshot = nullptr;
}

void Controller::Direction(Body& b, double dx, double dy) {
  // The angle runs from -180 to 180 and is cut toward zero in steps of 45, so right covers
  // everything strictly between -45 and 45. For (10, 20) the angle is about 63, s is 1 and the
  // body moves down; for (-10, 5) it is about 153, s is 3 and the body moves left. A zero vector
  // counts as right, so callers that want a dead zone must test for it first.
  const double angle = std::atan2(dy, dx) * 180 / std::numbers::pi;
  const int s = static_cast<int>(std::trunc(angle / 45));
  Mover::MoveEnd(b);
  if (s == 0)
    b.move_rigth = true;
  else if (s == 1 || s == 2)
    b.move_down = true;
  else if (s == -1 || s == -2)
    b.move_up = true;
  else
    b.move_left = true;
}

// Forgets the anchor, so the next touch on the field sets a new one. The player's flags are left
// alone; callers follow with MoveEnd.
void Controller::DropStick() {
  touchpoint.reset();
  if (offTouch) offTouch();
}

void Controller::OnTouch(const engine::TouchEvent& e) {
  if (!e.target) return;
  const std::string& name = e.TargetName();
  const BodyPtr player = Logic::PLAYER;
  const bool ended = e.phase == engine::TouchPhase::Ended;
  // A hover steers but does not press: moving the mouse over the jump or fire button leaves it up.
  const bool steering = !ended;  // began, moved, hover
  const bool pressing = e.phase == engine::TouchPhase::Began || e.phase == engine::TouchPhase::Moved;

  // A mouse hover that leaves the pad or the field lets go of the direction it set.
  if (e.phase == engine::TouchPhase::Hover && !hovering_.empty() && name != hovering_) {
    hovering_.clear();
    // The anchor must go too, or a hover that returns to the field would steer from the old place.
    if (touchpoint) DropStick();
    if (player) Mover::MoveEnd(*player);
  }

  if (name == "arrows") {
    if (steering && player) {
      const engine::Point p = e.Location(e.target);
      touchpoint = Point{p.x, p.y};
      // The pad's middle is at (32, 32). A touch at (50, 30) gives the vector (18, -2) and moves
      // the player right.
      Direction(*player, touchpoint->x - 32, touchpoint->y - 32);
      if (e.phase == engine::TouchPhase::Hover) hovering_ = name;
    } else if (ended) {
      touchpoint.reset();
      hovering_.clear();
      if (player) Mover::MoveEnd(*player);
    }
  } else if (name == "touchfield") {
    if (steering && player) {
      const engine::Point p = e.Location(e.target);
      // Held to a thousandth of a pixel: the field's scaling must not push 5 px past the dead zone.
      nowpoint = Point{RoundTo(p.x * GMS::screenX, 0.001), RoundTo(p.y * GMS::screenY, 0.001)};
      // The first point becomes the anchor, so the vector starts at zero and the player stands
      // still until the finger has moved away from it. Later points keep that anchor until the
      // touch ends.
      if (!touchpoint) {
        touchpoint = nowpoint;
        if (anchorRing) anchorRing(nowpoint);
      }
      if (nowTouch) nowTouch(nowpoint);
      const double dx = nowpoint.x - touchpoint->x, dy = nowpoint.y - touchpoint->y;
      // The dead zone is a square measured on each axis: (5, 5) stops the player, (6, 0) moves
      // him.
      if (std::fabs(dx) > 5 || std::fabs(dy) > 5)
        Direction(*player, dx, dy);
      else
        Mover::MoveEnd(*player);
      if (e.phase == engine::TouchPhase::Hover) hovering_ = name;
    } else if (ended) {
      // Also without a player: the next one must not steer from a stale anchor.
      hovering_.clear();
      DropStick();
      if (player) Mover::MoveEnd(*player);
    }
  } else if (player && name == "jump") {
    if (pressing) player->jumpButtonDown = true;
    if (ended) player->jumpButtonDown = false;
  } else if (player && name == "fire") {
    if (pressing) player->fireButtonDown = true;
    if (ended) player->fireButtonDown = false;
  } else if (player && name == "heroswitch") {
    // Only the start of a touch switches, so a finger that then moves on the button does not run
    // through the team.
    if (e.phase == engine::TouchPhase::Began && TeamOfMany()) LogicBodys::CreatePlayer(true, true);
  }
  // Pausing happens on release and needs no player.
  if (ended && name == "pause") GameHooks::Call(GameHooks::pauseGame, "pauseGame");
}

void Controller::GameGuiButtons(const std::string& name) {
  // Once a button has ended the level, the presses still queued or to come do nothing.
  if (handingOver_) return;
  // Other names do not lock the buttons, since RunButton merely closes the window for them.
  if (name == "exit" || name == "nextlevel" || name == "restart" || name == "toeditor") handingOver_ = true;
  // The hand-over disposes the window and the very button whose press is being dispatched.
  Later([name] { RunButton(name); });
}

// The running game is stopped before the shell starts another screen. The lock is lifted last, so
// that the buttons of the next level work again.
void Controller::RunButton(const std::string& name) {
  if (name == "exit") {
    GameHooks::Call(GameHooks::stopGame, "stopGame");
    GMS::RunMenu("goplayscreen");
  } else if (name == "nextlevel" || name == "restart") {
    GameHooks::Call(GameHooks::stopGame, "stopGame");
    // The button's name is passed on, which is how RunGame can tell a restart from the next level.
    GMS::RunGame(GMS::GAME_MODE, name);
  } else if (name == "toeditor") {
    GameHooks::Call(GameHooks::stopGame, "stopGame");
    GMS::RunEditor(PlayerData::GAME_episode - 1);
  }
  ClosePopUp();
  handingOver_ = false;
}

void Controller::ClosePopUp() {
  if (KBinput) KBinput->Clean();
  KBinput.reset();
  if (engine::Sprite* root = gameRoot ? gameRoot() : nullptr) {
    // Iterates over a copy, because closing a window takes it out of the root's own list. The
    // copied pointers also keep each child alive during the loop.
    const std::vector<engine::DisplayPtr> children = root->Children();
    for (const engine::DisplayPtr& child : children) {
      if (child->name != "popupwindow") continue;
      if (closeWindow)
        closeWindow(*child);
      else
        child->RemoveFromParent(true);
    }
  }
  PauseNow = false;
}

// Replaces the navigator of an earlier window. PauseNow is set even when the column is null or has
// no buttons.
void Controller::InitPopUp(engine::Sprite* column) {
  if (KBinput) KBinput->Clean();
  KBinput = std::make_unique<GamePauseKBcontrols>(column);
  PauseNow = true;
}

void Controller::GameKey(uint32_t code, bool down) {
  // The local pointer keeps this body alive while CreatePlayer puts another in its place.
  if (const BodyPtr player = Logic::PLAYER) {
    Body& p = *player;
    // A press clears the opposite flag, so the last key pressed wins: left pressed while right is
    // held moves left, and releasing left leaves both clear. Unlike Direction, keys can set one
    // vertical and one horizontal flag together.
    if (code == KBControl::act_up) {
      p.move_up = down;
      if (down) p.move_down = false;
    } else if (code == KBControl::act_down) {
      p.move_down = down;
      if (down) p.move_up = false;
    } else if (code == KBControl::act_left) {
      p.move_left = down;
      if (down) p.move_rigth = false;
    } else if (code == KBControl::act_right) {
      p.move_rigth = down;
      if (down) p.move_left = false;
    } else if (code == KBControl::act_hero) {
      if (down && TeamOfMany()) LogicBodys::CreatePlayer(true, true);
    }
    // The hero switch replaces the player; the flags go to the body that got the key.
    if (code == KBControl::act_jump) p.jumpButtonDown = down;
    if (code == KBControl::act_fire) p.fireButtonDown = down;
  }
  // Releases matter only to the player's flags; everything below acts once on the press.
  if (!down) return;
  // An open window gets the key in addition to the player, whose flags have already changed above.
  if (PauseNow && KBinput) KBinput->KInput(code);
  if (code == KBControl::act_pause) GameHooks::Call(GameHooks::pauseGame, "pauseGame");
  if (GMS::DEBUG) DeveloperKey(code);
}

// Codes 112 to 121 are the keys F1 to F10. GameKey calls this only for presses and only while
// GMS::DEBUG is set.
void Controller::DeveloperKey(uint32_t code) {
  const BodyPtr player = Logic::PLAYER;
  switch (code) {
    case 112:
      GMS::EDITOR = true;
      for (const char* line : {"F1 developer keys", "F2 screenshot", "F3 extra weapon", "F4 win",
                               "F8 game fake", "F9 max health", "F10 fury"})
        engine::Trace(line);
      break;
    case 113:
      engine::Trace("ACTION [screenshoot]");
      if (screenshot)
        screenshot();
      else
        ScreenShootSave{};
      break;
    case 114:
      engine::Trace("ACTION [extra weapon]");
      LogicBodys::SetNewWeapon();
      break;
    case 115:
      engine::Trace("ACTION [win]");
      Logic::Win();
      break;
    case 116:
    case 117:
    case 118:
      engine::Trace("ACTION []");
      break;
    case 119:
      engine::Trace("ACTION [game fake]");
      if (player) {
        LogicPlayer::CoinHealth();
        Logic::score(std::floor(300 * shell::Rnd()));
      }
      break;
    case 120:
      engine::Trace("ACTION [maxhealth]");
      if (player) player->health = 1073741823;
      break;
    case 121:
      engine::Trace("ACTION [ragebody]");
      if (player) LogicBodys::RageBody(false);
      break;
    default:
      break;
  }
}

}  // namespace game
