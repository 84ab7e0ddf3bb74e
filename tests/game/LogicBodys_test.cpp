/*
 * Runs the body pass and the life of bodies against a small level with a real physics world:
 * creation, hero rotation, machines, death, fury, burning, corpses and map contacts. Bodies live
 * in one static list, and the player is also held in a static pointer, so each check reads these
 * after a call. Hooks stand in for drawing, sound, coins and behaviour and record what the logic
 * asked for. Tests that need physics bodies start the physics first, and several set the shared
 * seed by hand to fix a random choice.
 */
#include "game/logic/LogicBodys.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "LevelFixture.h"
#include "game/logic/LogicMap.h"
#include "game/logic/LogicPlayer.h"
#include "shell/Lang.h"

namespace game {
namespace {

using test::LevelTest;

// The floor is laid after the base set-up, whose reset of the world would wipe it, and before the
// level logic starts, so the logic starts on a finished map.
class LogicBodysTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Floor(0, 30, 10);  // ground's top at y 160; kill line at 168
    world::MapSettings::POINT_PLAYER = {100, 150};
    Logic::SetLogic();
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const BodyPtr& b : Logic::BODYS) out.push_back(b->name);
    return out;
  }
};

// The pass must survive changes to the list made from inside a step. A removed body that has not
// had its turn is skipped, the removal of the current body must not make its neighbour lose a
// turn, and added bodies wait for the next frame wherever they are put.
TEST_F(LogicBodysTest, ThePassStepsTheBodiesPresentAtItsStartOnce) {
  struct Case {
    const char* what;
    std::string action;  // what "a" does in its step
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"nothing", "", {"a", "b", "c"}},
      {"a removes b", "remove b", {"a", "c"}},
      {"a removes itself", "remove a", {"a", "b", "c"}},
      {"a adds d at the front", "add front", {"a", "b", "c"}},
      {"a adds d at the end", "add back", {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    Logic::SetLogic();
    std::map<std::string, BodyPtr> by;
    // Created bodies go to the front of the list, so making c, b, a gives the order a, b, c that
    // the expected steps rely on.
    for (const char* n : {"c", "b", "a"}) {
      BodyPtr body = LogicBodys::CreateBody("goose", 0, 0);
      body->name = n;
      // A frame hook name is needed for the step to reach the body hook below; without it nothing
      // would be recorded.
      body->fn_onframe = "note";
      body->live = true;
      by[n] = body;
    }
    std::vector<std::string> steps;
    // Limits the action to the first step of "a". The second frame would otherwise remove or add
    // again and blur what is being checked.
    bool acted = false;
    GameHooks::bodyHook = [&](BodyHookKind, const BodyPtr& body, Bullet*) {
      steps.push_back(body->name);
      if (body->name != "a" || acted) return;
      acted = true;
      if (c.action == "remove b") LogicBodys::DeleteBody(by["b"]);
      if (c.action == "remove a") LogicBodys::DeleteBody(body);
      // The copy takes over the hook name and the live flag of "c", so "d" reports its own steps
      // once it is in the list. It is made in each case but joins the list in just the two "add"
      // cases.
      auto d = std::make_shared<Body>(*by["c"]);
      d->name = "d";
      if (c.action == "add front") LogicBodys::AddFront(d);
      if (c.action == "add back") LogicBodys::AddBack(d);
    };
    LogicBodys::Frame();
    EXPECT_EQ(steps, c.steps) << c.what;
    steps.clear();
    LogicBodys::Frame();
    const bool dNext = std::find(steps.begin(), steps.end(), "d") != steps.end();
    EXPECT_EQ(dNext, c.action.rfind("add", 0) == 0) << c.what << ": an added body starts next frame";
  }
}

TEST_F(LogicBodysTest, BodiesOutsideTheLiveZoneRestEvenDead) {
  window = {0, 0, 10, 8};  // pixels 0..160 x 0..128
  Logic::SetLogic();
  Fzx::Init();
  BodyPtr far = LogicBodys::CreateBody("grunt", 400, 153);
  // The body is given a solid footing by hand: x 400 is column 400 / 16 = 25, and with a height of
  // 14 its lower edge is 153 + 7 = 160, the floor's top. It has no health left, so being outside
  // the zone is what keeps it listed.
  far->land_solid = true;
  far->mb_buttom = world::Map::GetMapBit(25, 10, 3);
  far->health = 0;
  LogicBodys::Frame();
  EXPECT_TRUE(LogicBodys::Listed(far));  // keeps its place
  EXPECT_EQ(LogicBodys::LAST_E, 0);      // and is no enemy
  // The new window covers pixels 320 to 480 across and 80 to 208 down, which takes in the body at
  // 400, 153. The full logic frame is run here so that the changed window is taken up before the
  // bodies are stepped.
  window = {20, 5, 10, 8};
  Logic::Frame();
  EXPECT_FALSE(LogicBodys::Listed(far));  // the zone reached it
}

// A level start and a switch both move on to the next hero of the team, wrapping at the end, while
// a death does so just when the setting asks for it. A current hero who is not in the team leads
// to the team's first, so "solder" with a team of medic and scout gives "medic".
TEST_F(LogicBodysTest, HeroRotation) {
  struct Case {
    const char* what;
    std::vector<std::string> team;
    std::string current;
    bool switch_, next, first, switchAfterDeath;
    std::string expected;
  };
  const Case cases[] = {
      {"level start", {"solder", "medic", "scout"}, "solder", false, true, true, false, "medic"},
      {"switch", {"solder", "medic", "scout"}, "medic", true, true, false, false, "scout"},
      {"switch wraps", {"solder", "medic", "scout"}, "scout", true, true, false, false, "solder"},
      {"death, setting off", {"solder", "medic", "scout"}, "medic", false, true, false, false, "medic"},
      {"death, setting on", {"solder", "medic", "scout"}, "medic", false, true, false, true, "scout"},
      {"start, one hero", {"scout"}, "scout", false, true, true, false, "scout"},
      {"a hero outside the team", {"medic", "scout"}, "solder", true, true, false, false, "medic"},
  };
  for (const Case& c : cases) {
    Logic::SetLogic();
    PlayerData::GAME_quickheroes = std::make_shared<HeroList>(c.team);
    PlayerData::GAME_currentBody = c.current;
    PlayerData::SWITCH_AFTER_DEATH = c.switchAfterDeath;
    if (c.switch_) LogicBodys::CreatePlayer();  // a player to switch from
    // Set again so that the rotation starts from the hero of the case, whatever the creation above
    // did to it.
    PlayerData::GAME_currentBody = c.current;
    LogicBodys::CreatePlayer(c.switch_, c.next, c.first);
    ASSERT_TRUE(Logic::PLAYER) << c.what;
    EXPECT_EQ(Logic::PLAYER->name, c.expected) << c.what;
    EXPECT_EQ(Logic::PLAYER->team, TEAM_PLAYER);
    EXPECT_TRUE(Logic::PLAYER->live);
    const auto names = Names();
    // One entry with that name shows that the replaced player was taken out of the list and the
    // new one was put in once.
    EXPECT_EQ(std::count(names.begin(), names.end(), c.expected), 1) << c.what;
    EXPECT_EQ(Logic::BODYS.front(), Logic::PLAYER);
  }
  // No new player once the level is over.
  Logic::active = false;
  // The player of the last case is removed first; with it still there, the check below could not
  // tell whether a new one was made.
  LogicBodys::DeletePlayer();
  LogicBodys::CreatePlayer();
  EXPECT_FALSE(Logic::PLAYER);
}

// Health carries over as a share of the maximum, not as a number: 40 of the medic's 80 is one
// half, which becomes 30 for the scout. Position, burning and facing are copied as they are.
TEST_F(LogicBodysTest, ASwitchKeepsHealthPositionAndBurning) {
  LogicBodys::CreatePlayer(false, true, true);  // medic, 80
  BodyPtr medic = Logic::PLAYER;
  medic->health = 40;
  LogicPlayer::UpdateHealthUi();
  medic->x = 222;
  medic->body_in_fire = 12;
  medic->frame_scale = -1;
  LogicBodys::CreatePlayer(true);
  BodyPtr scout = Logic::PLAYER;
  EXPECT_EQ(scout->name, "scout");
  EXPECT_EQ(scout->health, 30);  // half of 60
  EXPECT_EQ(LogicPlayer::maxHealth, 60);
  EXPECT_EQ(scout->x, 222);
  EXPECT_EQ(scout->body_in_fire, 12);
  EXPECT_EQ(scout->frame_scale, -1);
  EXPECT_FALSE(LogicBodys::Listed(medic));
}

// Boarding turns the machine itself into the player and takes the hero out of the list. Leaving
// does not hand that body back: a new neutral machine is left in its place and the next hero of
// the team appears.
TEST_F(LogicBodysTest, BoardingAndLeavingAMachine) {
  Fzx::Init();
  LogicBodys::CreatePlayer(false, true, true);
  BodyPtr hero = Logic::PLAYER;
  BodyPtr bike = LogicBodys::CreateBody("hoverbike", 100, 154);
  // The up key is the request to board. The hero stands at 100, 150 and the machine at 100, 154,
  // so they overlap, and the step of the machine, not of the hero, does the boarding.
  hero->move_up = true;
  LogicBodys::BodyFrame(bike);
  EXPECT_EQ(Logic::PLAYER, bike);
  EXPECT_EQ(bike->team, TEAM_PLAYER);
  EXPECT_FALSE(LogicBodys::Listed(hero));
  // A machine has no player category: its physics body was made before it was the player.
  EXPECT_FALSE(Fzx::Link(bike->fzx)->categories & Callbacks::PLAYER);

  LogicBodys::CreatePlayer(true);
  BodyPtr left = nullptr;
  for (const BodyPtr& b : Logic::BODYS)
    if (b->name == "hoverbike") left = b;
  ASSERT_TRUE(left);
  EXPECT_EQ(left->team, TEAM_NEUTRAL);
  EXPECT_NE(left, bike);
  EXPECT_EQ(Logic::PLAYER->name, "scout");
  EXPECT_EQ(left->y, 154);
  // The machine is 12 high, so the hero appears at 154 - 12 = 142.
  EXPECT_EQ(Logic::PLAYER->y, 154 - left->height);  // the hero comes out above it
  EXPECT_EQ(Names().size(), 2u);
}

// Which way a death goes depends on three things checked in turn: a fury form on the hero, a score
// above zero, and a place above the kill line. The parts share one level, so the score and the
// hero that one part leaves are the start of the next.
TEST_F(LogicBodysTest, DeathFuryAndTheNextPlayer) {
  Fzx::Init();
  int lines = 0;
  GameHooks::showLine = [&](int, const std::string&) { ++lines; };
  PlayerData::GAME_quickheroes = std::make_shared<HeroList>(HeroList{"medic", "solder"});
  PlayerData::GAME_currentBody = "medic";
  LogicBodys::CreatePlayer(false, true, true);  // solder, with a fury form
  ASSERT_EQ(Logic::PLAYER->name, "solder");

  // With a score, a death gives the fury form.
  Logic::SCOREREAL = 30;
  Logic::PLAYER->y = 150;
  LogicBodys::KillBody(Logic::PLAYER);
  BodyPtr fury = Logic::PLAYER;
  ASSERT_TRUE(fury);
  EXPECT_EQ(fury->name, "fury");
  EXPECT_TRUE(fury->rager);
  EXPECT_TRUE(fury->additional->delAfterSwitch);
  EXPECT_EQ(LogicPlayer::maxHealth, 300);
  EXPECT_EQ(Logic::SCOREREAL, 20);  // the price penalty of the hero it replaced
  // Each step in the fury form costs one health and earns one point: after two steps 300 has
  // become 298 and 20 has become 22.
  LogicBodys::BodyFrame(fury);
  LogicBodys::BodyFrame(fury);
  EXPECT_EQ(fury->health, 298);
  EXPECT_EQ(Logic::SCOREREAL, 22);
  EXPECT_EQ(LogicPlayer::RageTime, 2);

  // A switch in the fury form leaves nothing behind.
  LogicBodys::CreatePlayer(true);
  // The fury form replaced "solder" without changing whose turn it is, so the switch goes on from
  // there and wraps to "medic".
  EXPECT_EQ(Names(), std::vector<std::string>{"medic"});

  // Without a score: the death line, then the same hero again.
  Logic::SCOREREAL = 0;
  PlayerData::SWITCH_AFTER_DEATH = false;
  lines = 0;
  LogicBodys::KillBody(Logic::PLAYER);
  EXPECT_FALSE(Logic::PLAYER);
  EXPECT_EQ(lines, 1);
  // The new player comes when the death line has run its time. The wait is computed from the same
  // text, with 50 ms more so that the clock passes the end.
  RunClock(LogicPopUp::Duration("D" + Lang::GS("youdead5") + "D") + 50);
  ASSERT_TRUE(Logic::PLAYER);
  EXPECT_EQ(Logic::PLAYER->name, "medic");
  EXPECT_EQ(Logic::PLAYER->x, 100);

  // Below the kill line even a score gives the death line.
  PlayerData::GAME_currentBody = "medic";
  // The current hero is outside this team, so the switch gives "solder", who has a fury form. With
  // a score of 30 as well, the height is the one thing that differs from the first death in this
  // test.
  PlayerData::GAME_quickheroes = std::make_shared<HeroList>(HeroList{"solder"});
  LogicBodys::CreatePlayer(true);
  Logic::SCOREREAL = 30;
  Logic::PLAYER->y = 500;
  LogicBodys::BodyFrame(Logic::PLAYER);
  EXPECT_FALSE(Logic::PLAYER);
}

// A boss's death without a player must still drop its coin but cannot score or heal. With a player
// it refills the health to the maximum and adds 100 points.
TEST_F(LogicBodysTest, DeathsDropCoinsAndBossesHeal) {
  std::vector<int> coins;
  GameHooks::addCoin = [&](double, double, int v) { coins.push_back(v); };
  BodyPtr boss = LogicBodys::CreateBody("boss", 50, 50);
  LogicBodys::KillBody(boss);  // no player: only its coin
  EXPECT_EQ(coins, std::vector<int>{500});
  EXPECT_EQ(Logic::SCOREREAL, 0);

  LogicBodys::CreatePlayer(false, true, true);
  Logic::PLAYER->health = 5;
  boss = LogicBodys::CreateBody("boss", 50, 50);
  boss->dead_body = "goose";
  LogicBodys::KillBody(boss);
  EXPECT_EQ(Logic::PLAYER->health, LogicPlayer::maxHealth);
  EXPECT_EQ(Logic::SCOREREAL, 100);
  EXPECT_FALSE(LogicBodys::Listed(boss));
  EXPECT_EQ(Logic::BODYS.front()->name, "goose");  // what it leaves goes to the front

  BodyPtr civ = LogicBodys::CreateBody("goose", 0, 0);
  LogicBodys::KillBody(civ);
  EXPECT_EQ(coins.size(), 2u);  // only hostile bodies pay
}

TEST_F(LogicBodysTest, BurningAndStun) {
  struct Case {
    bool fireproof;
    double seed;
    int fire, health;
  };
  // A fireproof body loses health like any other, but its fire dies faster and stops at out.
  const Case cases[] = {{false, 0.95, 2, 99}, {true, 0.95, 0, 99}, {true, 0.05, 1, 99}, {false, 0.2, 2, 99}};
  // An ordinary body loses one step of fire whatever the seed, so 3 becomes 2 at both 0.95 and
  // 0.2. A fireproof one loses more as the seed grows: 3 becomes 1 at 0.05, and at 0.95 the loss
  // would reach past what is left, so it ends at 0 and not below.
  for (const Case& c : cases) {
    BodyPtr b = LogicBodys::CreateBody("goose", 50, 150);
    b->health = 100;
    b->body_in_fire = 3;
    b->fireproof = c.fireproof;
    Logic::seed = c.seed;
    LogicBodys::BodyFrame(b);
    EXPECT_EQ(b->body_in_fire, c.fire) << c.fireproof << " " << c.seed;
    EXPECT_EQ(b->health, c.health);
  }
  int behaviours = 0;
  GameHooks::behaviour = [&](const BodyPtr&) { ++behaviours; };
  BodyPtr g = LogicBodys::CreateBody("grunt", 50, 150);
  // Two units of stun block two steps: the behaviour is not asked in the first or second and runs
  // in the third. The held fire button is let go at once, in the first stunned step.
  g->body_in_shok = 2;
  g->fireButtonDown = true;
  LogicBodys::BodyFrame(g);
  EXPECT_EQ(behaviours, 0);
  EXPECT_FALSE(g->fireButtonDown);
  LogicBodys::BodyFrame(g);
  LogicBodys::BodyFrame(g);
  EXPECT_EQ(behaviours, 1);
}

TEST_F(LogicBodysTest, BonusWeapons) {
  test::Docs weapons;
  weapons.Add(R"(<weapons><weapon name="grenade"><ammo value="3"/></weapon>
    <weapon name="zeusgun"><ammo value="7"/></weapon><weapon name="pistol"/></weapons>)");
  Weapon::SetWeapon(weapons.List());
  LogicBodys::SetNewWeapon();  // no player: nothing
  LogicBodys::CreatePlayer(false, true, true);
  Logic::PLAYER->weapon = Weapon::GetWeapon("pistol");
  Logic::seed = 0.4;  // 6 guns: the third, "zeusgun"
  LogicBodys::SetNewWeapon();
  EXPECT_EQ(Logic::PLAYER->weapon->name, "zeusgun");
  EXPECT_EQ(Logic::PLAYER->weapon_ammo, 7);
  // 0.99 x 6 = 5.94, which gives index 5, the last gun. The catalogue above holds just a few guns,
  // so a changed seed may land on a name it does not know.
  Logic::seed = 0.99;
  LogicBodys::SetNewWeapon();
  EXPECT_EQ(Logic::PLAYER->weapon->name, "grenade");
  // Empties the captured trace, so that the count below covers this one call.
  engine::TakeTraceLines();
  LogicBodys::SetNewWeapon("nosuchgun");
  EXPECT_EQ(Logic::PLAYER->weapon->name, "grenade");
  EXPECT_EQ(Count("[SETWEAPON nosuchgun DNE]"), 1);
}

// A corpse takes over the motion of the body it comes from but not its collision behaviour:
// callback and shape are both replaced. Its health is drawn at random, so the test checks the
// range and not a number.
TEST_F(LogicBodysTest, CorpsesAndFallingBlocks) {
  Fzx::Init();
  BodyPtr hitter = LogicBodys::CreateBody("grunt", 60, 100);
  hitter->fzx_callback = "hitter";
  hitter->fzx_shape = "sqrkin";
  Fzx::CreateBody(hitter);
  Fzx::SetVelocity(hitter->fzx, 30, 0);
  BodyPtr corpse = LogicBodys::MakeDeathScreen(hitter);
  EXPECT_EQ(Logic::BODYS.back(), corpse);
  EXPECT_EQ(corpse->fzx_callback, "heavy");
  EXPECT_EQ(corpse->fzx_shape, "rec");
  EXPECT_EQ(corpse->team, TEAM_NEUTRAL);
  EXPECT_GE(corpse->health, 100);
  EXPECT_LE(corpse->health, 199);
  EXPECT_EQ(corpse->fzx_velStart->x, 30);

  world::BitPtr crate = Tile("box-crate", true);
  crate->fallingblock = true;
  crate->hardness = 7;
  world::MapBitPtr cell = Put(3, 4, crate);
  int drawn = 0;
  GameHooks::drawBody = [&](const BodyPtr&) { ++drawn; };
  BodyPtr block = LogicBodys::MakeFallingBlock(cell);
  EXPECT_EQ(Logic::BODYS.back(), block);
  // The block is placed at the centre of its cell: 3 x 16 + 8 = 56 across and 4 x 16 + 8 = 72
  // down. Its health is the tile's hardness.
  EXPECT_EQ(block->x, 56);
  EXPECT_EQ(block->y, 72);
  EXPECT_EQ(block->health, 7);
  EXPECT_EQ(block->sprite, "box-crate_0");
  ASSERT_NE(block->fzx, nullptr);  // at once
  EXPECT_TRUE(Fzx::Link(block->fzx)->categories & Callbacks::HEAVY);
  EXPECT_NEAR(Fzx::GravityMass(block->fzx), 16 * 16 * 5, 1e-9);
  EXPECT_EQ(drawn, 1);
}

// The pose asked for is swapped for a ducking or falling one when the body's state calls for it
// and its frame list has it. With ducking but no "duckstand", "stand" stays, and a missing "jump"
// falls back to "stand".
TEST_F(LogicBodysTest, AnimationKindsAndWalls) {
  Fzx::Init();
  BodyPtr b = LogicBodys::CreateBody("goose", 50, 153);
  struct Case {
    std::vector<std::string> frames;
    std::string kind;
    bool down, solid;
    std::string shown;
  };
  const Case cases[] = {
      {{"stand", "run", "duckrun", "duckstand"}, "stand", true, true, "duckstand"},
      {{"stand", "run", "duckrun", "duckstand"}, "run", true, true, "duckrun"},
      {{"stand", "run"}, "run", true, true, "run"},
      {{"stand", "run", "duckrun"}, "stand", true, true, "stand"},
      {{"stand", "up", "down"}, "run", false, false, "down"},
      {{"stand"}, "jump", false, true, "stand"},
  };
  for (const Case& c : cases) {
    *b->frames = c.frames;
    b->frame = c.kind;
    b->move_down = c.down;
    b->land_solid = c.solid;
    b->mb_buttom = nullptr;
    LogicBodys::DrawBody(b);
    EXPECT_EQ(b->frame, c.shown) << c.kind;
  }
  // Walls put a body back at the first and last columns' centres.
  BodyPtr runner = LogicBodys::CreateBody("goose", 20, 100);
  Fzx::CreateBody(runner);
  // The position is moved in the physics world and not in the body, because the step reads it from
  // there. The correction must then reach both, or the next step would bring the old position
  // back.
  Fzx::SetPosition(runner->fzx, -40, 100);
  LogicBodys::BodyFrame(runner);
  EXPECT_EQ(runner->x, 8);
  EXPECT_EQ(cpBodyGetPosition(runner->fzx).x, 8);
  // Below the kill line a body dies.
  BodyPtr faller = LogicBodys::CreateBody("goose", 20, 300);
  LogicBodys::BodyFrame(faller);
  EXPECT_FALSE(LogicBodys::Listed(faller));
}

TEST_F(LogicBodysTest, MapQuestions) {
  Put(5, 9, hit);
  // x 128 is the border of columns 7 and 8 and the lower edge is at 153 + 7 = 160, so the body
  // rests on the floor across two cells.
  BodyPtr b = LogicBodys::CreateBody("goose", 8 * 16, 153);
  b->width = 10;
  b->height = 14;
  LogicMap::GetBodyMapBits(*b);
  EXPECT_TRUE(b->land_solid);
  EXPECT_FALSE(b->land_hang);
  // In the air next to a wall, holding toward it: hanging.
  Put(9, 5, ground);
  b->y = 5 * 16 + 8;
  // The wall's left side is at 9 x 16 = 144. With a half width of 5 the body's right edge is at
  // 143.9, so it nearly touches the wall without being in it.
  b->x = 9 * 16 - 5.1;
  b->move_rigth = true;
  LogicMap::GetBodyMapBits(*b);
  EXPECT_FALSE(b->land_solid);
  EXPECT_TRUE(b->land_hang);
  EXPECT_TRUE(LogicMap::EasyNullBit(5 * 16 + 8, 9 * 16 + 8));  // a hit tile is not solid
  EXPECT_FALSE(LogicMap::EasyNullBit(8, 168));

  world::BitPtr blood = Tile("apmb-bld");
  world::test::Publish({ground, ladder, hit, blood});
  // The point 20, 165 is in column 1, row 10, a floor cell. The stain goes into the cell above it,
  // on the layer over the bodies, and the floor cell is marked as topped.
  LogicMap::Bloob(20, 165);
  EXPECT_TRUE(world::Map::GetMapBit(1, 10, 3)->topped);
  EXPECT_TRUE(world::Map::GetMapBit(1, 9, world::MapSettings::OVERBODYLAYER));
  // Nothing on a cell with another on top of it.
  Put(12, 9, ground);
  LogicMap::Bloob(12 * 16 + 4, 10 * 16 + 4);
  EXPECT_FALSE(world::Map::GetMapBit(12, 10, 3)->topped);
  EXPECT_FALSE(world::Map::GetMapBit(12, 9, world::MapSettings::OVERBODYLAYER));
}

}  // namespace
}  // namespace game
