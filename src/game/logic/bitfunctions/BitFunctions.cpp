/*
 * Splits a tile's function text into words and runs it on the cell, a body or the whole level.
 * OnLoad acts on cells at the level start, OnHit sends a text to PlayerHit or BodyHit by its first
 * word, and OnDeath leaves a pick-up, a blast or a body behind. The parts are views into the text
 * of a tile type that its cells share, so changing that text ends the views and alters other cells
 * too. Known and Problem test the same words without running them, so the runners and the word
 * sets must agree.
 */
#include "game/logic/bitfunctions/BitFunctions.h"

#include <chipmunk/chipmunk.h>

#include <cmath>
#include <set>

#include "engine/Strings.h"
#include "engine/Trace.h"
#include "game/Weapon.h"
#include "game/bodys/BodyMaker.h"
#include "game/fzx/Fzx.h"
#include "game/logic/Force.h"
#include "game/logic/GameHooks.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBodys.h"
#include "game/logic/LogicPlayer.h"
#include "game/logic/LogicPopUp.h"
#include "game/logic/xgers/XGersLogic.h"
#include "shell/Rnd.h"
#include "world/Bits.h"
#include "world/Map.h"
#include "world/MapSettings.h"

namespace game {
namespace {

// Cell 3 spans 48 to 64 px, so its centre is 56.
double CentreX(const world::MapBit& c) {
  return 16.0 * c.x + 8;
}
double CentreY(const world::MapBit& c) {
  return 16.0 * c.y + 8;
}

// Moves the physics body and the copied x together, so code that reads x before the next
// Mover::Frame sees the new place.
void MoveAlongX(const BodyPtr& body, double dx) {
  if (!std::isfinite(dx)) return;
  if (body->fzx) {
    const cpVect p = cpBodyGetPosition(body->fzx);
    Fzx::SetPosition(body->fzx, p.x + dx, p.y);
  }
  body->x += dx;
}

double VelocityY(const Body& body) {
  return body.fzx ? cpBodyGetVelocity(body.fzx).y : 0;
}
void SetVelocityY(const Body& body, double vy) {
  if (body.fzx) Fzx::SetVelocity(body.fzx, cpBodyGetVelocity(body.fzx).x, vy);
}

void Sound(const std::string& name, const world::MapBit& cell, double volume = 1) {
  GameHooks::Call(GameHooks::sound, "sound", name, CentreX(cell), CentreY(cell), volume);
}

void PlayerHit(std::string_view what, const FnParts& p, const BodyPtr& player, const world::MapBitPtr& cell) {
  if (what == "setweapon") {
    const std::string name(p[2]);
    const std::string& current = player->weapon ? player->weapon->name : player->weapon_name;
    // The hit runs again on each step of the overlap and the cell stays, so a weapon already held
    // is not given anew; an unknown name changes nothing.
    if (current == name || !Weapon::GetWeapon(name)) return;
    LogicBodys::SetNewWeapon(name);
    Sound("coingun", *cell);
  } else if (what == "coin") {
    Logic::score(1);
    Logic::DestroyMapBit(cell);
  } else if (what == "chekpoint" || what == "chekpointfake") {
    Sound("chekpoint", *cell, 0.5);
    // The restart point is the cell's lower right corner, not its centre: cell (3, 5) gives (64,
    // 96).
    world::MapSettings::POINT_PLAYER = {16.0 * cell->x + 16, 16.0 * cell->y + 16};
    if (what == "chekpoint") Logic::score(50);
    LogicPlayer::CoinHealth();
    Logic::DestroyMapBit(cell);
    LogicPopUp::AddPopUp("chekpoint", {}, "W");
  } else if (what == "win" || what == "winfake") {
    Sound("chekpoint", *cell);
    // Clearing fn_hit on the shared type makes its other cells inert, so the win is not called
    // again from them. The pointer keeps the type at hand after the cell is destroyed. what and p
    // view this text and must not be read after the clear.
    const world::BitPtr type = cell->bit;
    Logic::DestroyMapBit(cell);
    type->fn_hit.clear();
    Logic::Win();
  } else if (what == "blastmire") {
    LogicBodys::SetNewWeapon(std::string("blastmiregun"));
    player->health = LogicPlayer::maxHealth;
    LogicPlayer::UpdateHealthUi();
    Logic::score(100);
    player->body_in_fire = 0;
    Logic::DestroyMapBit(cell);
  }
}

void BodyHit(std::string_view what, const FnParts& p, const BodyPtr& body, const world::MapBitPtr& cell) {
  Body& b = *body;
  if (what == "slide") {
    MoveAlongX(body, engine::FiniteReal(p[2]));
  } else if (what == "vport") {
    // Three cells give 3 x 16 + 8 = 56 px, to the left when frame_scale is -1. The ray starts from
    // the old place, so it is drawn before the move.
    const double length = (engine::WrapToInt32(p[2]) * 16.0 + 8) * b.frame_scale;
    GameHooks::Call(GameHooks::ray, "ray", b.x, b.y, length, std::string("zeusredlaser"),
                    std::string("zeusredpoint"));
    MoveAlongX(body, length);
  } else if (what == "ballwin") {
    if (b.name != "fosball") return;
    Logic::score(1000);
    Sound("chekpoint", *cell);
    const world::BitPtr type = cell->bit;
    Logic::DestroyMapBit(cell);
    type->fn_hit.clear();
    Logic::Win();
  } else if (what == "die" || what == "dieany") {
    b.health = 0;
  } else if (what == "health") {
    // The sum is made unsigned because signed overflow is undefined; this way it wraps. "-10" on a
    // health of 50 gives 40.
    b.health = static_cast<int32_t>(static_cast<uint32_t>(b.health) +
                                    static_cast<uint32_t>(engine::WrapToInt32(p[2])));
    if (GameHooks::bitHitFxOnBody)
      GameHooks::bitHitFxOnBody(body, cell);
    else
      GameHooks::NotSet("bitHitFxOnBody");
    if (body == Logic::PLAYER) LogicPlayer::UpdateHealthUi();
  } else if (what == "inflame") {
    b.body_in_fire = static_cast<int32_t>(static_cast<uint32_t>(b.body_in_fire) +
                                          static_cast<uint32_t>(engine::WrapToInt32(p[2])));
  } else if (what == "antigravy") {
    if (b.jumpButtonDown || !b.fzx) return;
    // Holding up lifts by g / 80 a step; with neither direction held the lift is g / 100 and ends
    // once the body rises at 100 px/s.
    const double g = Fzx::g.y, vy = VelocityY(b);
    if (b.move_up && !b.move_down)
      SetVelocityY(b, vy - g / 80);
    else if (!b.move_up && !b.move_down && vy > -100)
      SetVelocityY(b, vy - g / 100);
  } else if (what == "powerjump") {
    if (!b.mb_buttom) return;
    b.land_hang = b.land_solid = b.land_ladder = false;
    // The velocity is set, not added to, so the jump is equally strong from rest and from a fall.
    SetVelocityY(b, -460);
  }
}

// Must match the words OnLoadAction runs: a word missing here is reported as unknown although it
// works.
const std::set<std::string_view>& LoadWords() {
  static const std::set<std::string_view> s{"place",   "placenear", "startingposition",
                                            "trigger", "globalbit", "setgravity"};
  return s;
}
const std::set<std::string_view>& HitWords() {
  static const std::set<std::string_view> s{
      "me_remove",      "me_blow",          "me_chanceremove",      "player_setweapon",
      "player_coin",    "player_chekpoint", "player_chekpointfake", "player_win",
      "player_winfake", "player_blastmire", "body_slide",           "body_vport",
      "body_ballwin",   "body_die",         "body_dieany",          "body_health",
      "body_inflame",   "body_antigravy",   "body_powerjump"};
  return s;
}

}  // namespace

// An empty text gives one empty part, and "a__b" gives "a", "" and "b". Parts after the eighth are
// dropped. The caller's text must outlive the result.
FnParts SplitFn(std::string_view text) {
  FnParts p;
  size_t start = 0;
  while (p.count < 8) {
    const size_t at = text.find('_', start);
    p.part[p.count++] =
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return p;
}

// A g of 9.8 gives 980 px/s^2 in the world and about 0.163 a frame in Force::GRAVITY; NaN or
// infinity counts as 0.
void SetGravity(double g) {
  if (!std::isfinite(g)) g = 0;
  world::MapSettings::GRAVITY = g;
  if (Fzx::Exists()) cpSpaceSetGravity(Fzx::World(), cpv(0, g * 100));
  Force::GRAVITY = Force(90, g / 60);
}

void OnLoad::OnLoadAction(const world::MapBitPtr& cell) {
  if (!cell) return;
  const std::string text = cell->bit->fn_load;  // a copy: "globalbit" may rewrite tile records
  const FnParts p = SplitFn(text);
  const std::string_view word = p[0];
  const double cx = CentreX(*cell), cy = CentreY(*cell);
  if (word == "place") {
    if (!p[1].empty()) LogicBodys::CreateBody(std::string(p[1]), cx, cy);
  } else if (word == "placenear") {
    // Tried in the order above, below, left, right; the first free cell gets the body, and with
    // all four taken none is made.
    static constexpr int kAround[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& d : kAround) {
      const int nx = cell->x + d[0], ny = cell->y + d[1];
      if (world::Map::GetMapBit(nx, ny, cell->z)) continue;
      LogicBodys::CreateBody(cell->bit->toload, 16.0 * nx + 8, 16.0 * ny + 8);
      break;
    }
    return;  // the cell stays
  } else if (word == "startingposition") {
    world::MapSettings::POINT_PLAYER = {cx, cy};
    if (const BodyPtr& player = Logic::PLAYER) {
      player->x = cx;
      player->y = cy;
      if (player->fzx) Fzx::SetPosition(player->fzx, cx, cy);
    }
  } else if (word == "trigger") {
    // Only the second part is the script, so one that holds a "_" is cut there; Problem reports
    // it.
    world::Trigger t(cell->x, cell->y, 1, 1, std::string(p[1]));
    XGersLogic::AddTrigger(std::move(t));
  } else if (word == "globalbit" && world::Bits::BITS) {
    if (p[1] == "top") {
      const world::BitPtr top = world::Bits::Get(std::string(p[2]));
      // bitTop is set on the shared types, so every solid tile type of the registry changes at
      // once.
      for (auto& [name, bit] : *world::Bits::BITS)
        if (bit->solid) bit->bitTop = top;
    } else if (p[1] == "hardness") {
      const int32_t hardness = engine::WrapToInt32(p[2]);
      for (auto& [name, bit] : *world::Bits::BITS)
        if (bit->solid) bit->hardness = hardness;
    }
  } else if (word == "setgravity") {
    // The text gives px/s^2 and the fraction is dropped: "setgravity_980" becomes 9, which is 900
    // in the world.
    SetGravity(std::trunc(engine::FiniteReal(p[1]) / 100));
  }
  // Reached with an unknown or empty word too, so such a cell is deleted as well.
  world::Map::DeleteMapBit(cell);
}

void OnHit::BodyHitBit(const BodyPtr& body, const world::MapBitPtr& cell) {
  if (!body || !cell) return;
  const FnParts p = SplitFn(cell->bit->fn_hit);
  const std::string_view who = p[0], what = p[1];
  if (who == "me") {
    if (what == "remove") {
      Logic::DestroyMapBit(cell);
    } else if (what == "blow") {
      const double x = CentreX(*cell), y = CentreY(*cell);
      const int32_t power = engine::WrapToInt32(p[2]), range = engine::WrapToInt32(p[3]);
      Logic::DestroyMapBit(cell);
      Logic::Blow(x, y, power, range);
    } else if (what == "chanceremove") {
      if (shell::Rnd() < 0.1) Logic::DestroyMapBit(cell);
    }
  } else if (who == "player") {
    if (body == Logic::PLAYER) PlayerHit(what, p, body, cell);
  } else if (who == "body") {
    BodyHit(what, p, body, cell);
  }
}

void OnDeath::OnDeathFunction(const world::MapBitPtr& cell) {
  if (!cell) return;
  const FnParts p = SplitFn(cell->bit->fn_death);
  const double cx = CentreX(*cell), cy = CentreY(*cell);
  const std::string_view word = p[0];
  if (word == "chance" && p[1] == "coin") {
    if (shell::Rnd() < 0.1) GameHooks::Call(GameHooks::dropPickUp, "dropPickUp", cx, cy, std::string());
  } else if (word == "add" && p[1] == "ammo") {
    GameHooks::Call(GameHooks::dropPickUp, "dropPickUp", cx, cy, std::string("Weapon"));
  } else if (word == "add" && p[1] == "health") {
    GameHooks::Call(GameHooks::dropPickUp, "dropPickUp", cx, cy, std::string("Health"));
  } else if (word == "boom") {
    Logic::Blow(cx, cy, 100, 16);
  } else if (word == "place") {
    BodyPtr b = BodyMaker::GetBody(p[1]);
    b->x = cx;
    b->y = cy;
    b->ai = true;
    LogicBodys::AddBack(b);
  }
}

bool BitFunctions::Known(Kind kind, std::string_view text) {
  if (text.empty()) return true;
  const FnParts p = SplitFn(text);
  switch (kind) {
    case Kind::Load:
      if (p[0] == "globalbit") return p[1] == "top" || p[1] == "hardness";
      return LoadWords().contains(p[0]);
    case Kind::Hit: {
      // A hit text needs a target and a word. Its arguments are not checked, so a text with a
      // missing one still counts as known.
      if (p.count < 2) return false;
      const std::string key = std::string(p[0]) + "_" + std::string(p[1]);
      return HitWords().contains(key);
    }
    case Kind::Death:
      return p[0] == "boom" || p[0] == "place" || (p[0] == "chance" && p[1] == "coin") ||
             (p[0] == "add" && (p[1] == "ammo" || p[1] == "health"));
  }
  return false;
}

std::string BitFunctions::Problem(Kind kind, std::string_view text) {
  if (!Known(kind, text)) return std::string(text);
  if (kind == Kind::Load) {
    const FnParts p = SplitFn(text);
    if (p[0] == "trigger") {
      const std::vector<std::string> problems = XGersLogic::Problems(p[1]);
      // substr(0, 7) is the word "trigger"; only the first problem of the script is told.
      if (!problems.empty()) return std::string(text.substr(0, 7)) + " " + problems.front();
      if (p.count > 2) return "trigger script holds a \"_\"";
    }
  }
  return "";
}

void BitFunctions::TraceTileProblems() {
  if (!world::Bits::BITS) return;
  for (const auto& [name, bit] : *world::Bits::BITS) {
    for (const auto& [kind, text] : {std::pair{Kind::Load, &bit->fn_load}, std::pair{Kind::Hit, &bit->fn_hit},
                                     std::pair{Kind::Death, &bit->fn_death}}) {
      const std::string problem = Problem(kind, *text);
      if (!problem.empty()) engine::Trace("[BIT FN UNKNOWN " + name + ": " + problem + "]");
    }
  }
}

}  // namespace game
