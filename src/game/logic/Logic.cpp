/*
 * Runs a level from its set-up to its end on static state that the other logic classes read and
 * change directly. SetLogic clears that state and reads the triggers, then Frame steps bodies,
 * bullets, pick-ups, particles, triggers and physics in that order. Once every 60 frames RegFrame
 * checks the win rules, and Win pays the bonus and adds the level score to the player's total.
 * StopLevel must come before the physics world is dropped, because bodies and bullets hold raw
 * pointers into it.
 */
#include "game/logic/Logic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/Trace.h"
#include "game/fzx/Fzx.h"
#include "game/logic/Force.h"
#include "game/logic/GameHooks.h"
#include "game/logic/LogicBodys.h"
#include "game/logic/LogicBullets.h"
#include "game/logic/LogicPlayer.h"
#include "game/logic/LogicPopUp.h"
#include "shell/PlayerData.h"
#include "shell/Rnd.h"
#include "shell/SeasonInformer.h"
#include "world/Map.h"
#include "world/MapSettings.h"

namespace game {

// A cell is 16 pixels wide and high, so a window at cell 10 starts at pixel 160. An unset window
// hook gives a default rectangle and leaves no trace note.
Rectangle Logic::WindowPixels() {
  Rectangle w = GameHooks::window ? GameHooks::window() : Rectangle{};
  return {w.x * 16, w.y * 16, w.width * 16, w.height * 16};
}

// y grows downward, so bound_minY is the kill line below the map and bound_maxY the ceiling above
// it. With cells 0 to 99 across and 0 to 49 down, the walls lie at 8 and 1592, the kill line at
// 792 and the ceiling at -240.
void Logic::SetBounds() {
  const world::RealPoint lo = world::Map::POINT_MIN, hi = world::Map::POINT_MAX;
  if (!(lo.x <= hi.x && lo.y <= hi.y)) {
    // No collision layer: nothing to stand on, so no wall, ceiling or kill line either.
    constexpr double inf = std::numeric_limits<double>::infinity();
    // No finite position lies beyond these values, so the bound checks in BodyFrame do not fire.
    bound_minX = bound_maxY = -inf;
    bound_maxX = bound_minY = inf;
    return;
  }
  bound_minX = lo.x * 16 + 8;
  bound_maxX = (hi.x + 1) * 16 - 8;
  bound_minY = (hi.y + 1) * 16 - 8;
  bound_maxY = (lo.y - 15) * 16;
}

void Logic::SetLogic() {
  LogicPlayer::Reset();
  GAME_KILLEMALL = GAME_TIMER = false;
  live_rec = WindowPixels();
  active = true;
  won = false;
  TIME = 0;
  countdown = 60;
  SCOREREAL = 0;
  PLAYER = nullptr;
  BODYS.clear();
  BULLETS.clear();
  LogicBullets::Reset();
  Force::GRAVITY = Force(90, world::MapSettings::GRAVITY / 60);
  SetBounds();
  GameHooks::Call(GameHooks::resetParticles, "resetParticles");
  // Triggers are read after the flags and lists are cleared, so what the reading sets up is not
  // wiped again.
  GameHooks::Call(GameHooks::readTriggers, "readTriggers");
  score(0);
}

void Logic::Frame() {
  GameHooks::Call(GameHooks::soundFrame, "soundFrame");
  ++TIME;
  // Drawn once before the bodies move, so all code that reads seed in this frame sees the same
  // number.
  seed = shell::Rnd();
  const Rectangle w = WindowPixels();
  // Only the corner follows the camera; width and height stay as SetLogic measured them.
  live_rec.x = w.x;
  live_rec.y = w.y;
  LogicBodys::Frame();
  GameHooks::Call(GameHooks::bulletsFrame, "bulletsFrame");
  GameHooks::Call(GameHooks::coinsFrame, "coinsFrame");
  GameHooks::Call(GameHooks::particlesFrame, "particlesFrame");
  GameHooks::Call(GameHooks::triggersFrame, "triggersFrame");
  if (--countdown <= 0) RegFrame();
  Fzx::Frame();
}

void Logic::RegFrame() {
  // Set before the rules run, because Win replaces it with INT_MAX and that value has to last.
  countdown = 60;
  LogicBodys::WarningOther = false;
  if (!PLAYER) return;
  if (GAME_KILLEMALL) {
    score(0);
    // LAST_E comes from the body pass earlier in this same frame.
    if (LogicBodys::LAST_E == 0) Win();
  }
  if (GAME_TIMER) {
    ++WINTIME_CURRENT;
    score(0);
    if (WINTIME_CURRENT >= WINTIME) {
      // Paid before Win, which adds the level score to the saved total: 90 seconds survived give
      // 900 points.
      score(static_cast<double>(WINTIME) * 10);
      Win();
    }
  }
}

void Logic::Win() {
  // Once a level: a second win tile, a trigger or the developer key after a win pays nothing.
  if (won) return;
  won = true;
  // Frames become seconds rounded to the nearest: 150 frames are 2.5 and print as 3.
  engine::Trace("[INGAME TIME " + std::to_string(static_cast<long long>(std::floor(TIME / 60.0 + 0.5))) +
                "]");
  // Puts the next RegFrame out of reach, so neither win rule is checked again in this level.
  countdown = INT_MAX;
  active = false;
  for (const BodyPtr& b : BODYS)
    if (b->team > TEAM_NEUTRAL) b->health = 0;
  const std::string type = SeasonInformer::currentSeason ? SeasonInformer::currentSeason->type : "";
  if (type == iSeason::GENERATOR) {
    score(1000);
    ++PlayerData::INGAME_WINS;
  } else if (type == iSeason::SEASON) {
    score(500);
    ++PlayerData::INGAME_WINS;
  }
  // The sum is made in long long so that it cannot overflow an int before the cap is applied.
  PlayerData::SCORE = static_cast<int>(
      std::min<long long>(static_cast<long long>(PlayerData::SCORE) + SCOREREAL, PlayerData::MAX_SCORE));
  PlayerData::Save();
  LogicPopUp::AddPopUp("game.win", WinScreen, "W");
}

void Logic::WinScreen() {
  GameHooks::Call(GameHooks::winScreen, "winScreen");
}

void Logic::score(double n) {
  // NaN and infinity count as 0, and -12.9 takes off 12. A call with 0 just shows the total again.
  const double add = std::isfinite(n) ? std::trunc(n) : 0;
  const double total = std::clamp(static_cast<double>(SCOREREAL) + add, 0.0, static_cast<double>(INT_MAX));
  SCOREREAL = static_cast<int>(total);
  GameHooks::Call(GameHooks::scoreField, "scoreField", SCOREREAL);
}

// A power of 25 gives three spark points, each within range of the centre. Damage does not fall
// off with distance: each body found loses the full truncated power and burns 240 frames longer,
// which costs it one more health a frame.
void Logic::Blow(double x, double y, double power, double range) {
  const int sparks = power > 0 ? static_cast<int>(std::ceil(power / 10)) : 0;
  for (int i = 0; i < sparks; ++i) {
    const double dist = shell::Rnd() * range;
    const double angle = shell::Rnd() * 2 * std::numbers::pi;
    const double px = x + std::cos(angle) * dist, py = y + std::sin(angle) * dist;
    GameHooks::Call(GameHooks::showFx, "showFx", std::string("#SPARK_"), px, py);
    GameHooks::Call(GameHooks::showFx, "showFx", std::string("blow_middle"), px, py);
    GameHooks::Call(GameHooks::blowSpark, "blowSpark", px, py, angle);
  }
  for (cpBody* pb : Fzx::BlowRange(x, y, range)) {
    if (BodyPtr b = Fzx::GameBody(pb)) {
      b->body_in_fire += 240;
      b->health -= static_cast<int32_t>(power);
    }
  }
  GameHooks::Call(GameHooks::sound, "sound", std::string("explosion"), x, y, 1.0);
}

void Logic::DestroyMapBit(const world::MapBitPtr& cell) {
  if (!cell) return;
  GameHooks::Call(GameHooks::bitDeathFx, "bitDeathFx", cell);
  if (!cell->bit->fn_death.empty()) GameHooks::Call(GameHooks::bitDeathFunction, "bitDeathFunction", cell);
  const int x = cell->x, y = cell->y;
  // The effect and the death function run before this line, while the cell still has its old tile.
  // The position is copied first because the cell is handed over here, and the redraw follows so
  // that it shows the new state.
  world::Map::SwitchMapBit(cell, cell->bit->bitOnDeath.lock());
  GameHooks::Call(GameHooks::callRedraw, "callRedraw", x, y);
}

void Logic::StopLevel() {
  LogicPopUp::Cancel();
  for (const BodyPtr& b : BODYS) {
    b->fzx = nullptr;
    b->mc = nullptr;
  }
  // The player is handled apart from the list, so its pointers are cleared even if it is not
  // listed.
  if (PLAYER) {
    PLAYER->fzx = nullptr;
    PLAYER->mc = nullptr;
  }
  for (const auto& bullet : BULLETS) bullet->fzx = nullptr;
  Fzx::Clean();
}

void Logic::Reset() {
  LogicPopUp::Cancel();
  active = true;
  PLAYER = nullptr;
  BODYS.clear();
  BULLETS.clear();
  TIME = 0;
  seed = 0;
  SCOREREAL = 0;
  GAME_KILLEMALL = GAME_TIMER = false;
  WINTIME = WINTIME_CURRENT = 0;
  live_rec = {};
  bound_minX = bound_maxX = bound_minY = bound_maxY = 0;
  countdown = 60;
  won = false;
  LogicPlayer::Reset();
  // A current health of 1 means full: CreatePlayer uses it as a fraction of the new hero's health.
  LogicPlayer::maxHealth = 0;
  LogicPlayer::currHealth = 1;
}

}  // namespace game
