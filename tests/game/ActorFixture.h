/*
 * Gives derived tests a level in which actors have physics bodies and effects leave a record
 * instead of a picture. SetUp loads the weapons, installs the game's hooks and points the drawing
 * and sound callbacks at the fixture's own members; a test then places actors, runs the code and
 * reads the record. Much of this state is static, so TearDown has to undo it before the next test.
 */
#pragma once
// A level for the body hooks, the special weapons and the bosses: the level fixture with a real
// physics world, the weapons they fire, every effect they play recorded by name and place, and
// explosions and pick-ups counted.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "game/fx/AsFx.h"
#include "game/hooks/OnBodyFunctions.h"
#include "game/logic/LogicBullets.h"
#include "game/logic/LogicCoins.h"
#include "game/weapons/WeaponSpecial.h"

namespace game::test {

inline const char* kActorWeapons = R"(<weapons>
  <weapon name="turrelsmart" type="gun"><speed value="6"/><life_time value="10"/><next value="cwwsnipernext"/><quiet/></weapon>
  <weapon name="svd" type="gun"><speed value="14"/><power value="100"/><quiet/></weapon>
  <weapon name="minigun" type="gun"><speed value="9"/><life_time value="30"/><quiet/></weapon>
  <weapon name="miniguncutted" type="gun"><speed value="8"/><quiet/></weapon>
  <weapon name="firegun" type="gun"><speed value="4"/><quiet/></weapon>
  <weapon name="doomlaser" type="gun"><speed value="12"/><life_time value="90"/><quiet/></weapon>
  <weapon name="airstrikefake" type="gun"><speed value="8"/><timebomb/><quiet/></weapon>
  <weapon name="airstrike" type="gun"><speed value="5"/><power value="70"/><range value="32"/><next value="#boom"/><quiet/></weapon>
  <weapon name="pistol" type="gun"><speed value="10"/><power value="10"/><quiet/></weapon>
  <weapon name="ball" type="gun"><speed value="10"/><fzx/><quiet/></weapon>
  <weapon name="cwwvorn" type="special"/>
  <weapon name="selfkiller" type="special"/>
  <weapon name="bigcannonboss" type="special"/>
</weapons>)";

// One effect as it was asked for, at the position passed to the hook.
struct Played {
  std::string name;
  double x, y;
};

class ActorTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    weapons.Add(kActorWeapons);
    Weapon::SetWeapon(weapons.List());
    Logic::SetLogic();
    Logic::live_rec = {-1000, -1000, 4000, 4000};
    LogicBullets::Install();
    OnBodyFunctions::Install();
    WeaponSpecial::Install();
    Fx::list.clear();
    for (const char* name : {"ops", "zeuslaser", "zeuspoint", "zeusredlaser", "zeusredpoint", "electroray",
                             "electro", "deathray", "vornray", "vornshoot", "vornsmall", "vornshootsmall",
                             "waypoint", "shieldreflect", "smoke_small"}) {
      auto fx = std::make_shared<Fx>();
      fx->name = name;
      fx->w = 16;
      Fx::list[name] = fx;
    }
    // The callback holds this fixture's address, so TearDown unsets it before the fixture goes.
    AsFx::draw = [this](const Fx& fx, double x, double y, double, double, std::optional<double>) {
      played.push_back({fx.name, x, y});
    };
    GameHooks::showFxTurned = [this](const std::string& cue, double x, double y, double, int) {
      played.push_back({cue, x, y});
    };
    GameHooks::sound = [this](const std::string& name, double, double, double) {
      // Other sounds are ignored, so a test can count explosions without knowing what else was
      // heard.
      if (name == "explosion") ++explosions;
    };
    Fzx::Init();
    // Drops the trace lines written during setup, so a test that takes them sees only its own.
    engine::TakeTraceLines();
  }
  void TearDown() override {
    Logic::StopLevel();  // the world goes while the bullets its bodies stand for are still alive
    AsFx::draw = nullptr;
    LogicCoins::Clear();
    Fx::Reset();
    OnBodyFunctions::Reset();
    WeaponSpecial::Reset();
    LevelTest::TearDown();
  }
  // A body in the list with its physics body.
  BodyPtr Actor(double x, double y, int team = TEAM_ENEMY, int health = 100, double w = 10, double h = 14) {
    BodyPtr b = Make(x, y, w, h);
    b->team = team;
    b->health = health;
    // Sets the fzx member that Vx and Vy read, so those two need a body made this way and a world
    // that still exists.
    Fzx::CreateBody(b);
    return b;
  }
  BodyPtr Player(double x, double y) {
    BodyPtr p = Actor(x, y, TEAM_PLAYER, 300);
    p->name = "solder";
    // Code under test finds the player through this static, so a second call replaces the first
    // player there, though both bodies stay in the level.
    Logic::PLAYER = p;
    return p;
  }
  int CountPlayed(const std::string& name) const {
    return static_cast<int>(
        std::count_if(played.begin(), played.end(), [&](const Played& p) { return p.name == name; }));
  }
  static double Vy(const BodyPtr& b) { return cpBodyGetVelocity(b->fzx).y; }
  static double Vx(const BodyPtr& b) { return cpBodyGetVelocity(b->fzx).x; }

  Docs weapons;
  // Drawn effects and turned cues share this list in the order they were played. It starts empty
  // because gtest builds a new fixture for each test; within a test nothing clears it.
  std::vector<Played> played;
  int explosions = 0;
};

}  // namespace game::test
