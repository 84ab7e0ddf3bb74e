/*
 * Runs a trigger's actions when it fires: each is matched by name to a change of the level's
 * rules, a call to a display hook or an effect built as a temporary whose constructor does the
 * work. Fire walls and the white fade go on after the trigger returns, as frame listeners held in
 * one shared store, and StopAll ends them. Loops over triggers, actions and bodies run on copies,
 * because an action may change the lists while they are walked.
 */
#include "game/logic/xgers/TriggerAction.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "engine/Engine.h"
#include "engine/Strings.h"
#include "game/Weapon.h"
#include "game/fzx/Fzx.h"
#include "game/logic/Force.h"
#include "game/logic/GameHooks.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBullets.h"
#include "game/logic/LogicPopUp.h"
#include "shell/KBControl.h"
#include "shell/Rnd.h"
#include "world/Map.h"
#include "world/MapSettings.h"

namespace game {
namespace {

// Half open: a zone from 0 with width 16 holds 0 but not 16, so zones side by side share no point.
bool Inside(const Rectangle& r, double x, double y) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

double RandomIn(double from, double size) {
  return from + shell::Rnd() * size;
}

// The effects that live on the application's frame event, by kind, so that a level's end can
// stop them all.
struct LiveFx {
  std::map<int, engine::FrameHandle> fireWalls, fades;
  // The frames left of the wall burning in a zone, by the zone.
  std::map<std::tuple<double, double, double, double>, std::pair<int, std::shared_ptr<int>>> wallZones;
  // One counter numbers walls and fades alike, so the two maps share no key.
  int next = 1;
};
LiveFx& Live() {
  static LiveFx r;
  return r;
}

void Stop(std::map<int, engine::FrameHandle>& of, int key) {
  auto it = of.find(key);
  if (it == of.end()) return;
  engine::FrameHandle handle = std::move(it->second);
  of.erase(it);
  handle.Reset();  // safe inside the listener's own call
}

void StopAllOf(std::map<int, engine::FrameHandle>& of) {
  while (!of.empty()) Stop(of, of.begin()->first);
}

void Run(const XDoPtr& a, const XgerPtr& xger, const BodyPtr& body) {
  const std::string& act = a->act;
  if (act == "callid") {
    if (a->value == 0) return;
    const int32_t id = a->value;
    // Zeroed before the calls, so a chain that leads back here stops, and later runs of this
    // action do nothing. The called triggers may remove one another: the copy keeps the loop valid
    // and the listed check skips those gone. This body is not passed on to them.
    a->value = 0;
    const std::vector<XgerPtr> snapshot = XGersLogic::list;
    for (const XgerPtr& t : snapshot)
      if (t->listed && t->id == id) TriggerAction::Parse(t);
  } else if (act == "killemall") {
    // The two goals exclude each other: setting one clears the other, so the last action to run
    // decides.
    Logic::GAME_KILLEMALL = true;
    Logic::GAME_TIMER = false;
    GameHooks::Call(GameHooks::popUpScreen, "popUpScreen", std::string("killemall"));
    GameHooks::Call(GameHooks::hudIcon, "hudIcon", std::string("killemall"));
  } else if (act == "killtime") {
    Logic::GAME_TIMER = true;
    Logic::GAME_KILLEMALL = false;
    Logic::WINTIME = a->value;
    Logic::WINTIME_CURRENT = 0;
    Logic::score(0);
    GameHooks::Call(GameHooks::popUpScreen, "popUpScreen", std::string("killtime"));
    GameHooks::Call(GameHooks::hudIcon, "hudIcon", std::string("killtime"));
  } else if (act == "score") {
    Logic::score(a->value);
  } else if (act == "popline") {
    LogicPopUp::AddPopUp(a->line);
  } else if (act == "popwindow") {
    GameHooks::Call(GameHooks::popUpScreen, "popUpScreen", a->line);
  } else if (act == "removebits") {
    RemoveBitsInRectangle{xger->zone};
  } else if (act == "winfxwhite") {
    ScreenFxWhite{};
  } else if (act == "backgroundmove") {
    GameHooks::Call(GameHooks::backgroundDrift, "backgroundDrift", static_cast<double>(a->value));
  } else if (act == "firewall") {
    FireWall{xger->zone, a->value};
  } else if (act == "zerogravity") {
    TriggerAction::ZG();
  } else if (act == "cleanbodys") {
    CleanBodys{*xger, a->line};
  } else if (act == "setbodysgroup") {
    SetBodysGroup{"team", a->line};
  } else if (act == "slowspeed") {
    SetBodysGroup{"speed", "slow"};
  } else if (act == "bullet" || act == "bulletplayer") {
    xDoShoot{*a, *xger, act == "bulletplayer"};
  } else if (act == "fxpartical") {
    GameHooks::Call(GameHooks::showFx, "showFx", a->line, RandomIn(xger->zone.x, xger->zone.width),
                    RandomIn(xger->zone.y, xger->zone.height));
  } else if (act == "particleforce") {
    const Force* wind = a->obj ? &*a->obj : nullptr;
    GameHooks::Call(GameHooks::particleWind, "particleWind", wind);
  } else if (act == "sttrainfx") {
    TrainShake{};
  } else if (act == "setgravi") {
    // The value is in tenths: 98 gives 9.8 / 60, about 0.163 a frame. The physics world's gravity
    // is not touched here.
    Force::GRAVITY = Force(90, a->value / 10.0 / 60);
  } else if (act == "control") {
    if (a->line == "offjump" && body) {
      body->jumpButtonDown = false;
      body->jump_power = 0;
    }
  }
}

}  // namespace

// Actions run from the last of the list to the first. An action's count above 0 falls with each
// run and removes it at 0; a count of 0 sets no limit. The trigger counts its firings the same
// way, but without a count it stays until its last action is gone.
void TriggerAction::Parse(const XgerPtr& xger, const BodyPtr& body) {
  if (!xger) return;
  const std::vector<XDoPtr> acts = xger->acts;
  for (auto it = acts.rbegin(); it != acts.rend(); ++it) {
    const XDoPtr& a = *it;
    if (!a->attached) continue;  // removed by a call from an earlier action
    Run(a, xger, body);
    // attached is asked again because Run may have removed this very action through a nested call.
    if (a->attached && a->count > 0 && --a->count == 0) XGersLogic::RemoveXDor(*xger, a);
  }
  if (xger->count > 0) {
    if (--xger->count == 0) XGersLogic::RemoveTrigger(xger);
  } else if (xger->acts.empty()) {
    XGersLogic::RemoveTrigger(xger);
  }
}

// Against a fall that gains g / 60 a frame, each call takes off three quarters with up held, half
// with neither direction held and nothing with down held.
void TriggerAction::ZG() {
  const BodyPtr& p = Logic::PLAYER;
  if (!p || !p->fzx) return;
  const double g = Fzx::g.y;
  const cpVect v = cpBodyGetVelocity(p->fzx);
  if (p->move_up && !p->move_down)
    Fzx::SetVelocity(p->fzx, v.x, v.y - g / 80);
  else if (!p->move_up && !p->move_down)
    Fzx::SetVelocity(p->fzx, v.x, v.y - g / 120);
}

// A cancelled fade does not reach its finish, so no win follows from it.
void TriggerAction::StopAll() {
  FireWall::CancelAll();
  ScreenFxWhite::CancelAll();
}

FireWall::FireWall(const Rectangle& zone, int frames) {
  if (frames <= 0) return;
  LiveFx& live = Live();
  // A zone burns once: a wall fired again while it burns there burns on for the longer time,
  // so a script firing every frame cannot pile up walls without end.
  const auto where = std::make_tuple(zone.x, zone.y, zone.width, zone.height);
  // The zone's record counts only while its wall still listens. With 40 frames left, a new call
  // for 100 sets 100 and one for 20 leaves 40.
  if (auto it = live.wallZones.find(where);
      it != live.wallZones.end() && live.fireWalls.contains(it->second.first)) {
    *it->second.second = std::max(*it->second.second, frames);
    return;
  }
  const int key = live.next++;
  // The record and the listener share this number, which lets a later call lengthen a burning
  // wall.
  auto left = std::make_shared<int>(frames);
  live.wallZones[where] = {key, left};
  live.fireWalls[key] = engine::Get().loop.AddFrameListener([zone, where, key, left] {
    if (const BodyPtr& p = Logic::PLAYER; p && Inside(zone, p->x, p->y)) p->health = 0;
    GameHooks::Call(GameHooks::showFx, "showFx", std::string("fireend"), RandomIn(zone.x, zone.width),
                    RandomIn(zone.y, zone.height));
    if (--*left <= 0) {
      Live().wallZones.erase(where);
      Stop(Live().fireWalls, key);
    }
  });
}

int FireWall::Running() {
  return static_cast<int>(Live().fireWalls.size());
}

void FireWall::CancelAll() {
  Live().wallZones.clear();
  StopAllOf(Live().fireWalls);
}

ScreenFxWhite::ScreenFxWhite(uint32_t color, int frames) {
  // Play and keys stop for the fade; finish gives the keys back before it calls the win.
  Logic::active = false;
  KBControl::active = false;
  GameHooks::Call(GameHooks::screenFade, "screenFade", color, 0.0);
  auto finish = [] {
    GameHooks::Call(GameHooks::hideGameLayers, "hideGameLayers");
    KBControl::active = true;
    Logic::Win();
  };
  if (frames <= 0) {
    GameHooks::Call(GameHooks::screenFade, "screenFade", color, 1.0);
    finish();
    return;
  }
  LiveFx& live = Live();
  const int key = live.next++;
  auto shown = std::make_shared<int>(0);
  live.fades[key] = engine::Get().loop.AddFrameListener([color, frames, key, shown, finish] {
    // Whole frames are counted, so 60 frames reach full opacity on the 60th exactly.
    const int n = ++*shown;
    GameHooks::Call(GameHooks::screenFade, "screenFade", color, std::min(1.0, double(n) / frames));
    if (n < frames) return;
    Stop(Live().fades, key);
    finish();
  });
}

int ScreenFxWhite::Running() {
  return static_cast<int>(Live().fades.size());
}

void ScreenFxWhite::CancelAll() {
  StopAllOf(Live().fades);
}

// "square" takes bodies in the zone with a team above 99 and clears fx_on_death before their
// health becomes 0; "up" takes bodies above the zone's top edge. The player is spared by both.
CleanBodys::CleanBodys(const Xger& xger, const std::string& form) {
  const std::vector<BodyPtr> bodys = Logic::BODYS;
  for (const BodyPtr& b : bodys) {
    if (!b || b == Logic::PLAYER) continue;
    if (form == "square") {
      if (!Inside(xger.zone, b->x, b->y) || b->team <= 99) continue;
      b->fx_on_death.clear();
      b->team = 1;
      b->ai = false;
      b->health = 0;
    } else if (form == "up") {
      if (!(b->y < xger.zone.y)) continue;
      if (std::isfinite(Logic::bound_minY)) {
        b->y = Logic::bound_minY + 16;
        if (b->fzx) Fzx::SetPosition(b->fzx, b->x, b->y);
      } else {
        b->health = 0;  // no kill line to send it under
      }
    }
  }
}

// Cells the zone only partly covers go too: x 8 with width 16 ends at 24 and takes columns 0 and
// 1, while x 16 with width 16 takes column 1 alone. A zone of width 0 on a cell edge takes none.
RemoveBitsInRectangle::RemoveBitsInRectangle(const Rectangle& zone) {
  const int left = static_cast<int>(std::floor(zone.x / 16)), top = static_cast<int>(std::floor(zone.y / 16));
  const int right = static_cast<int>(std::ceil((zone.x + zone.width) / 16)) - 1;
  const int bottom = static_cast<int>(std::ceil((zone.y + zone.height) / 16)) - 1;
  const int z = world::MapSettings::CHEK_LAYER;
  for (int x = right; x >= left; --x)
    for (int y = bottom; y >= top; --y)
      if (world::MapBitPtr cell = world::Map::GetMapBit(x, y, z))
        world::Map::SwitchMapBit(cell, nullptr, true);
}

// For "slow", a body with speed 0 is left as it is; the others get 0.8 plus a random share of 0.5.
// An unknown field changes nothing.
SetBodysGroup::SetBodysGroup(const std::string& field, const std::string& value) {
  const std::vector<BodyPtr> bodys = Logic::BODYS;
  for (const BodyPtr& b : bodys) {
    if (!b || b == Logic::PLAYER) continue;
    if (field == "team") {
      b->team = engine::WrapToInt32(value);
    } else if (field == "speed" && value == "slow") {
      if (b->speed == 0) continue;
      b->speed = 0.8 + 0.5 * shell::Rnd();
      b->jumpButtonDown = false;
    }
  }
}

TrainShake::TrainShake() {
  if (shell::Rnd() >= 0.3) return;
  GameHooks::Call(GameHooks::backgroundOffset, "backgroundOffset", 0, 0.5 * shell::Rnd());
}

// An unknown weapon fires nothing. With toPlayer only x is taken from the player; y stays random
// in the zone.
xDoShoot::xDoShoot(const XDo& action, const Xger& xger, bool toPlayer) {
  const WeaponPtr w = LogicBullets::Find(action.line);
  if (!w) return;
  double x = RandomIn(xger.zone.x, xger.zone.width);
  const double y = RandomIn(xger.zone.y, xger.zone.height);
  if (toPlayer && Logic::PLAYER) x = Logic::PLAYER->x;
  // One bullet as a custom shot makes it, but silent: heading, facing 1, 180 frames, stepped
  // everywhere, team 0 (it hurts every body).
  auto b = std::make_shared<Bullet>(w, x, y, action.value, 1, 180);
  b->team = 0;
  b->live = true;
  if (w->type == "guntarget") LogicBullets::GetTarget(*b);
  Logic::BULLETS.push_back(std::move(b));
}

}  // namespace game
