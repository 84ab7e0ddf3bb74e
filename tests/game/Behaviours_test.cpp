/*
 * Drives the behaviours of non-player bodies and checks what they decide. Tests set up a body, a
 * few 16 px map cells and often a player, then call a behaviour directly or through
 * AiLogic::AiFrame and read back the held buttons, facing, timers and health. Bodies whose motion
 * matters run through Play, which alternates the body pass with a physics step. The body list,
 * Logic::PLAYER, the map and the physics space are shared state, so tests that loop over cases
 * clear what the previous case left behind. Random choices are made repeatable by scripted draws.
 */
#include <chipmunk/chipmunk.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "LevelFixture.h"
#include "game/ai/AiLogic.h"
#include "game/ai/Civilians.h"
#include "game/ai/FlyMine.h"
#include "game/ai/HoverFriend.h"
#include "game/ai/Rotor.h"
#include "game/ai/Turrel.h"
#include "game/ai/UnJumpab.h"
#include "game/logic/LogicBullets.h"
#include "game/logic/LogicMap.h"
#include "game/logic/Mover.h"

namespace game {
namespace {

using test::LevelTest;
using test::ScriptedRandom;
using world::Map;
using world::MapSettings;

// The fire range of 70 is what the walker tests are built on: the walker keeps 52.5 px away, three
// quarters of it, and fires only when closer than 70 px.
const char* kWeapons = R"(<weapons>
  <weapon name="pistol" type="gun"><speed value="5"/><power value="1"/><reload value="10"/><fire_range value="70"/><quiet/></weapon>
</weapons>)";

// The six held buttons of a body as one value. Expected pads are written positionally, so the
// field order up, down, left, right, jump, fire must match both PadOf and every initialiser below.
struct Pad {
  bool up, down, left, right, jump, fire;
  // Comparing whole pads means a button that is held unexpectedly fails a test just as a missing
  // one does.
  bool operator==(const Pad&) const = default;
};
Pad PadOf(const Body& b) {
  return {b.move_up, b.move_down, b.move_left, b.move_rigth, b.jumpButtonDown, b.fireButtonDown};
}
// Lets gtest print a failed comparison readably: up and right held come out as "U--R--". It has to
// stay in the namespace of Pad, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& o, const Pad& p) {
  return o << (p.up ? 'U' : '-') << (p.down ? 'D' : '-') << (p.left ? 'L' : '-') << (p.right ? 'R' : '-')
           << (p.jump ? 'J' : '-') << (p.fire ? 'F' : '-');
}

// Common ground for the behaviour tests: a pistol, the lift markers, a floor and the installed
// behaviours, plus helpers that make bodies and run frames.
class BehavioursTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    weapons.Add(kWeapons);
    // The parsed document is kept in a member, so it lives as long as the fixture, and it must be
    // filled before the weapon list is handed over.
    Weapon::SetWeapon(weapons.List());
    elvdown = Marker("elvdown");
    elvup = Marker("elvup");
    elvleft = Marker("elvleft");
    elvright = Marker("elvright");
    elvstop = Marker("elvstop");
    Floor(0, 39, 20);  // the floor's top at y 320
    Logic::SetLogic();
    Mover::Install();
    AiLogic::Install();
    LogicBullets::Install();
  }
  // Makes a logic tile for a lift marker and publishes it. The result is only a tile; a test
  // places it in a cell with Put.
  static world::BitPtr Marker(const std::string& own) {
    world::BitPtr b = Tile("bblogic-" + own);
    b->logic = true;
    world::test::Publish({b});
    return b;
  }
  // A thinking body in the list, at a point, without physics until the world is built.
  static BodyPtr Thinker(const std::string& model, int team, double x, double y, int iq = 50) {
    BodyPtr b = Make(x, y);
    b->model = model;
    b->team = team;
    b->iq = iq;
    b->ai = true;
    b->speed = 2;
    b->jump_power = 4;
    return b;
  }
  static BodyPtr Armed(double x, double y, int iq = 50) {
    BodyPtr b = Thinker("human", TEAM_ENEMY, x, y, iq);
    b->weapon_name = "pistol";
    // The name and the weapon object are separate fields, so both are set to agree. The lookup
    // works only after SetUp has loaded the weapon list.
    b->weapon = Weapon::GetWeapon("pistol");
    return b;
  }
  static BodyPtr Player(double x, double y) {
    BodyPtr p = Make(x, y);
    p->name = "hero";
    p->team = TEAM_PLAYER;
    // Behaviours look the player up here, not in the body list. Tests of the "no player" case
    // therefore call the behaviour before this helper, and a second call replaces the player.
    Logic::PLAYER = p;
    return p;
  }
  // Frames of the level as the game runs them: the body pass (behaviours and movement), then
  // one physics step.
  static void Play(int frames) {
    // The physics space is made on first use, so a test that has already created it, to build a
    // body by hand, keeps its own.
    if (!Fzx::Exists()) Fzx::Init();
    for (int i = 0; i < frames; ++i) {
      ++Logic::TIME;
      LogicBodys::Frame();
      // Physics runs after the decisions, so a velocity chosen in a frame moves the physics body
      // in that same frame, while the next body pass is the first to decide on the new position.
      Fzx::Frame();
    }
  }
  // V and P read the physics body and not the fields of Body, so they need a body that already has
  // one, usually after a first Play.
  static cpVect V(const BodyPtr& b) { return cpBodyGetVelocity(b->fzx); }
  static cpVect P(const BodyPtr& b) { return cpBodyGetPosition(b->fzx); }

  world::BitPtr elvdown, elvup, elvleft, elvright, elvstop;
  test::Docs weapons;
};

// Checks which behaviour row a body gets from its team, model, weapon and fire state. Several rows
// could fit one body, so the order of the rows decides.
TEST_F(BehavioursTest, TheChoiceTakesTheFirstMatchingRow) {
  struct Case {
    int team;
    std::string model;
    bool weapon, burning, fireproof;
    const char* row;
  };
  // The same model can land in different rows by team: "turrel" is Turrel for a zombie, RadioBodys
  // for the radio team and Civilians for a neutral. Fire comes before everything else unless the
  // body is fireproof, which is why a burning boss panics.
  const Case cases[] = {
      {TEAM_CIVILIAN, "human", false, true, false, "panic"},
      {TEAM_ENEMY, "boss", true, true, false, "panic"},
      {TEAM_ENEMY, "human", true, true, true, "UnJumpab"},  // fireproof: no panic
      {TEAM_ENEMY, "chiken", true, false, false, "Animals"},
      {TEAM_ENEMY, "boss", true, false, false, "BossDo"},
      {TEAM_ENEMY, "hitter", false, false, false, "HitterDo"},
      {TEAM_ZOMBIE, "turrel", true, false, false, "Turrel"},
      {TEAM_ENEMY, "flymine", false, false, false, "FlyMine"},
      {TEAM_ENEMY, "rotor", true, false, false, "Rotor"},
      {TEAM_ENEMY, "hoverbike", true, false, false, "HoverFriend::DoEnemy"},
      {TEAM_ENEMY, "human", true, false, false, "UnJumpab"},
      {TEAM_DUMMY, "stuff", false, false, false, "none"},  // a training dummy stands still
      {TEAM_ENEMY, "elevator", false, false, false, "none"},
      {TEAM_RADIO, "turrel", true, false, false, "RadioBodys"},
      {TEAM_RADIO, "stuff", false, false, false, "RadioBodys"},
      {TEAM_DEAD, "elevator", false, false, false, "Elevator"},
      {TEAM_NEUTRAL, "elevator", false, false, false, "Elevator"},
      {TEAM_CIVILIAN, "hoverbike", false, false, false, "HoverFriend::Do"},
      {TEAM_GOOSE, "chiken", false, false, false, "Civilians"},
      {TEAM_CIVILIAN, "human", true, false, false, "Civilians"},
      {TEAM_NEUTRAL, "turrel", true, false, false, "Civilians"},
  };
  for (const Case& c : cases) {
    // A bare body outside the list is enough, because the choice is made from the body's own
    // fields.
    Body b;
    b.team = c.team;
    b.model = c.model;
    if (c.weapon) b.weapon = Weapon::GetWeapon("pistol");
    b.body_in_fire = c.burning ? 10 : 0;
    b.fireproof = c.fireproof;
    EXPECT_STREQ(AiLogic::RowName(AiLogic::Choose(b)), c.row) << c.team << " " << c.model;
  }
}

TEST_F(BehavioursTest, ABurningBodyRunsFromAWallOrToARandomSideAndKeepsIt) {
  Put(5, 10, ground);
  // Cell (5, 10) ends at x 96, so this centre at 101.1 puts the wall on the body's left.
  BodyPtr walled = Thinker("human", TEAM_CIVILIAN, 5 * 16 + 16 + 5.1, 10 * 16 + 8);
  BodyPtr open = Thinker("coalspider", TEAM_ENEMY, 300, 200);
  for (const BodyPtr& b : {walled, open}) {
    b->body_in_fire = 100;
    // Fills in which cells touch the body. The behaviour is called without the body pass here, so
    // the test must do this itself or the wall would go unnoticed.
    LogicMap::GetBodyMapBits(*b);
  }
  // The walled body must go right although this draw means left: the wall decides before chance
  // does.
  ScriptedRandom rnd({0.2});  // < 0.5: left
  AiLogic::AiFrame(walled);
  EXPECT_EQ(PadOf(*walled), (Pad{false, false, false, true, false, false}));
  AiLogic::AiFrame(open);
  EXPECT_EQ(PadOf(*open), (Pad{false, false, true, false, true, false}));  // a coal spider also jumps
  // A fresh draw of 0.9 would mean right, so staying left for five more frames shows that the side
  // is not drawn again.
  ScriptedRandom other({0.9});
  for (int i = 0; i < 5; ++i) AiLogic::AiFrame(open);
  EXPECT_TRUE(open->move_left) << "the side is kept while it burns";
}

TEST_F(BehavioursTest, TheWalkerKeepsItsDistanceAndFiresInReach) {
  // iq 50 and a range of 70: it closes in to 52.5 px and fires within 70 px and 32 px.
  struct Case {
    double dx, dy;
    bool walks, fires;
  };
  // The bounds are probed from both sides. At 52.6 it still walks and at 52.4 it stands; firing
  // needs less than 70 px across and less than 32 px in height, so exactly 70 or exactly 32 does
  // not fire.
  const Case cases[] = {
      {52.6, 0, true, true}, {52.4, 0, false, true}, {-60, 0, true, true},    {69.9, 31.9, true, true},
      {70, 0, true, false},  {30, 32, false, false}, {-10, -31, false, true},
  };
  for (const Case& c : cases) {
    // Drops the bodies of the previous case, since the helpers add to a shared list.
    Logic::BODYS.clear();
    BodyPtr p = Player(200 + c.dx, 200 + c.dy);
    BodyPtr w = Armed(200, 200);
    // Starts the walker alerted, so the result does not depend on whether it would have noticed
    // the player.
    w->active = true;
    UnJumpab::Do(*w);
    EXPECT_DOUBLE_EQ(w->fire_range, 52.5);
    EXPECT_EQ(w->move_left || w->move_rigth, c.walks) << c.dx << " " << c.dy;
    if (c.walks) {
      EXPECT_EQ(w->move_rigth, c.dx > 0) << c.dx;
    }
    EXPECT_EQ(w->frame_scale, c.dx > 0 ? 1 : -1) << "it faces the player";
    EXPECT_EQ(w->fireButtonDown, c.fires) << c.dx << " " << c.dy;
  }
}

TEST_F(BehavioursTest, TheWalkerWalksUpToTheKeepingDistanceOnTheFloor) {
  BodyPtr p = Player(300, 313);
  BodyPtr w = Armed(150, 313);
  w->active = true;
  double released = 0;
  // Runs until the first frame with neither side held, and notes the distance then. If the walker
  // never stops, released stays 0 and the lower bound below fails.
  for (int i = 0; i < 200 && !released; ++i) {
    Play(1);
    if (!w->move_left && !w->move_rigth) released = p->x - w->x;
  }
  EXPECT_GT(released, 48);  // decided on the position of the frame before
  EXPECT_LE(released, 52.5);
  EXPECT_TRUE(w->fireButtonDown);
  // The patience timer is back at its full 300 because the player is in sight and in reach.
  EXPECT_EQ(w->freez_time, 300);
}

TEST_F(BehavioursTest, TheWalkerSeesOnlyAheadAndGivesUpAfter300Frames) {
  BodyPtr p = Player(160, 200);
  BodyPtr w = Armed(200, 200);
  w->frame_scale = 1;         // its back to the player
  // A draw of 0.1 is not above 0.3, so the walker stands still while it wanders and keeps the
  // facing the test gave it.
  ScriptedRandom rnd({0.1});  // no side held when it wanders
  UnJumpab::Do(*w);
  EXPECT_FALSE(w->active);
  w->frame_scale = -1;
  UnJumpab::Do(*w);
  EXPECT_TRUE(w->active);
  EXPECT_TRUE(w->live);
  EXPECT_DOUBLE_EQ(w->fire_range, 52.5);
  EXPECT_EQ(w->freez_time, 299) << "seen, then the wander step counts down";

  // The player 40 px above, out of reach: 300 frames of patience.
  p->y = 160;
  // The timer is at 299 after the sighting, so 299 calls bring it to exactly 0. Only the call
  // after that ends the alert.
  for (int i = 0; i < 299; ++i) UnJumpab::Do(*w);
  EXPECT_TRUE(w->active) << "at 0 it still waits";
  EXPECT_EQ(w->freez_time, 0);
  UnJumpab::Do(*w);
  EXPECT_FALSE(w->active);
  EXPECT_FALSE(w->live);
}

// Each case puts a walker on the floor with a given state and compares all six buttons after one
// step, so buttons that must be released are checked too.
TEST_F(BehavioursTest, TheWalkersStepsAtGapsWallsAndLadders) {
  // Floor at row 20; a wall cell at (10, 19); a gap at column 30.
  Put(10, 19, ground);
  // Removing the floor cell at column 30 opens a gap over x 480 to 496; the gap case starts at x
  // 488, right above it.
  Map::DeleteMapBit(Map::GetMapBit(30, 20, MapSettings::CHEK_LAYER));
  struct Case {
    const char* what;
    double x;
    // downBefore presets the down button, to show that a step which does not climb down lets go of
    // it.
    bool left, active, ladder, downBefore;
    double playerDy;
    Pad expected;
  };
  const double y = 19 * 16 + 9;
  const double besideWall = 11 * 16 + 5.1;  // touching the wall cell with its left side
  // playerDy is measured from the walker, with y growing downward: 20 puts the player below it and
  // -20 above. A difference of 16 is still near enough that it neither climbs nor jumps.
  const Case cases[] = {
      {"walking on the floor", 100, false, false, false, true, 0, {false, false, false, true, false, false}},
      {"a gap ahead: jump",
       30 * 16 + 8,
       false,
       false,
       false,
       false,
       0,
       {false, false, false, true, true, false}},
      {"calm at a wall: turns back",
       besideWall,
       true,
       false,
       false,
       false,
       0,
       {false, false, false, true, false, false}},
      {"alerted at a wall: jumps",
       besideWall,
       true,
       true,
       false,
       false,
       0,
       {false, false, true, false, true, false}},
      {"alerted on a ladder above the player: climbs down",
       100,
       false,
       true,
       true,
       false,
       20,
       {false, true, false, true, false, false}},
      {"alerted on a ladder below the player: jumps",
       100,
       false,
       true,
       true,
       false,
       -20,
       {false, false, false, true, true, false}},
      {"alerted on a ladder near the player's height",
       100,
       false,
       true,
       true,
       true,
       -16,
       {false, false, false, true, false, false}},
      {"calm on a ladder: no climbing",
       100,
       false,
       false,
       true,
       true,
       -20,
       {false, false, false, true, false, false}},
  };
  for (const Case& c : cases) {
    Logic::BODYS.clear();
    BodyPtr w = Armed(c.x, y);
    Player(c.x + (c.left ? -2000 : 2000), y + c.playerDy);  // far: never in reach
    w->frame_scale = c.left ? -1 : 1;
    w->active = c.active;
    w->fire_range = 1000;  // an alerted walker keeps walking toward the player
    // Time left on the wander timer keeps a calm walker from drawing a new side in this step, so
    // its direction comes from the case alone.
    w->freez_time = 100;
    w->move_left = c.left;
    w->move_rigth = !c.left;
    w->move_down = c.downBefore;
    w->land_ladder = c.ladder;
    LogicMap::GetBodyMapBits(*w);
    UnJumpab::Do(*w);
    EXPECT_EQ(PadOf(*w), c.expected) << c.what;
  }
  // A wall it cannot jump (a cell 15 px above its centre): it shoots at it.
  Logic::BODYS.clear();
  // Cell (11, 18) covers y 288 to 304, right over the head of a body standing at x 181.1 and y
  // 313, so jumping at the wall is no way out.
  Put(11, 18, ground);
  BodyPtr w = Armed(besideWall, y);
  Player(besideWall - 2000, y);
  w->frame_scale = -1;
  w->active = true;
  w->fire_range = 1000;
  w->move_left = true;
  LogicMap::GetBodyMapBits(*w);
  UnJumpab::Do(*w);
  EXPECT_TRUE(w->move_left);
  EXPECT_FALSE(w->jumpButtonDown);
  // The player is 2000 px away, far outside the pistol's reach, so this shot can only be meant for
  // the wall.
  EXPECT_TRUE(w->fireButtonDown);
}

TEST_F(BehavioursTest, WanderingDrawsInItsOrder) {
  // Draws: above 0.3 holds a side, then the side (below 0.5 left), then the wait 150 + 200 r.
  struct Case {
    std::vector<double> draws;
    bool left, right;
    double wait;
  };
  // First row: 0.5 is above 0.3 so a side is held, 0.2 picks left, and 0.5 gives a wait of 150 +
  // 100 = 250. In the last row no side is drawn, so the second draw, 0.25, already sets the wait:
  // 150 + 50 = 200.
  const Case cases[] = {
      {{0.5, 0.2, 0.5}, true, false, 250},
      {{0.9, 0.7, 0.0}, false, true, 150},
      {{0.3, 0.25}, false, false, 200},  // 0.3 is not above 0.3: no side, and only two draws
  };
  for (const Case& c : cases) {
    Logic::BODYS.clear();
    BodyPtr civ = Thinker("human", TEAM_CIVILIAN, 100, 200);
    BodyPtr hen = Thinker("chiken", TEAM_ENEMY, 100, 200);
    for (const BodyPtr& b : {civ, hen}) {
      // Both buttons start pressed so that letting go can be told apart from never having pressed.
      b->fireButtonDown = b->jumpButtonDown = true;
      // Each body gets its own script from the start; sharing one would give the second body the
      // leftover draws.
      ScriptedRandom rnd(c.draws);
      AiLogic::AiFrame(b);
      EXPECT_EQ(b->move_left, c.left) << b->model;
      EXPECT_EQ(b->move_rigth, c.right) << b->model;
      EXPECT_DOUBLE_EQ(b->freez_time, c.wait) << b->model;
    }
    EXPECT_FALSE(civ->fireButtonDown);
    EXPECT_FALSE(civ->jumpButtonDown) << "a civilian lets go of jump at a new choice";
    EXPECT_TRUE(hen->fireButtonDown) << "an animal only wanders";
    EXPECT_TRUE(hen->jumpButtonDown);
    // If the wait did not hold the choice, a draw of 0.99 would pick a side and, by the rule
    // above, turn it right.
    ScriptedRandom none({0.99});
    AiLogic::AiFrame(civ);
    EXPECT_DOUBLE_EQ(civ->freez_time, c.wait - 1);
    EXPECT_EQ(civ->move_left, c.left) << "the choice holds while the wait runs";
  }
}

TEST_F(BehavioursTest, ACivilianTurnsAtAWall) {
  Put(10, 19, ground);
  const double y = 19 * 16 + 9;
  // The wall cell spans x 160 to 176. The two bodies stand at 181.1 and 154.9, one on each side,
  // and each walks into it.
  BodyPtr left = Thinker("human", TEAM_CIVILIAN, 11 * 16 + 5.1, y);
  BodyPtr right = Thinker("human", TEAM_CIVILIAN, 10 * 16 - 5.1, y);
  left->move_left = right->move_rigth = true;
  for (const BodyPtr& b : {left, right}) {
    // With wait time left no new side is drawn, so the turn must come from the wall.
    b->freez_time = 50;
    LogicMap::GetBodyMapBits(*b);
    Civilians::Do(*b);
  }
  EXPECT_EQ(PadOf(*left), (Pad{false, false, false, true, false, false}));
  EXPECT_EQ(PadOf(*right), (Pad{false, false, true, false, false, false}));
}

TEST_F(BehavioursTest, TurretsFireAtThePlayersHeight) {
  BodyPtr t = Thinker("turrel", TEAM_ENEMY, 200, 200);
  Turrel::Do(*t);
  EXPECT_FALSE(t->fireButtonDown) << "no player";
  // The player is 700 px to the left and 31 px lower. Distance across plays no part; only a height
  // difference below 32 px lets the turret fire, so 232 just misses.
  BodyPtr p = Player(-500, 231);
  Turrel::Do(*t);
  EXPECT_TRUE(t->fireButtonDown) << "however far sideways";
  EXPECT_EQ(t->frame_scale, -1);
  p->y = 232;
  Turrel::Do(*t);
  EXPECT_FALSE(t->fireButtonDown);
}

TEST_F(BehavioursTest, ARotorSwingsCalmAndAimsOnceAlerted) {
  // The rotor is called directly, without Play, yet it turns its physics body. The space and the
  // body therefore have to exist before the first call.
  Fzx::Init();
  BodyPtr r = Thinker("rotor", TEAM_ENEMY, 200, 100);
  r->fzx_ar = true;
  r->fzx_shape = "cir";
  Fzx::CreateBody(r);
  ScriptedRandom rnd({0.5, 0.7});  // wait 60 + 60, then turning -0.01
  Rotor::Do(*r);
  EXPECT_DOUBLE_EQ(r->freez_time, 120);
  EXPECT_DOUBLE_EQ(r->speed, -0.01);
  // The first call only drew the wait and the turning speed. These ten each turn by -0.01 and
  // count down one frame, giving -0.1 and 120 - 10 = 110.
  for (int i = 0; i < 10; ++i) Rotor::Do(*r);
  EXPECT_NEAR(r->rotation, -0.1, 1e-12);
  EXPECT_NEAR(cpBodyGetAngle(r->fzx), -0.1, 1e-12) << "the physics body turns with it, drawn or not";
  EXPECT_DOUBLE_EQ(r->freez_time, 110);
  EXPECT_EQ(r->fps, 2);
  EXPECT_TRUE(r->land_solid);

  r->active = true;
  Rotor::Do(*r);
  EXPECT_FALSE(r->active) << "no player, no alert";
  BodyPtr p = Player(100, 200);
  r->active = true;
  Rotor::Do(*r);
  // The aim is the angle of the vector from rotor to player, 100 left and 100 down, which is three
  // quarters of pi.
  EXPECT_NEAR(r->rotation, std::atan2(100, -100), 1e-12);
  EXPECT_TRUE(r->fireButtonDown);
  EXPECT_EQ(r->fps, 15);
  // A rotor's shots leave along the physics body's turn, which the movement step reads back.
  Play(1);
  // The tolerance is looser here because the angle has gone through a physics step and been read
  // back.
  EXPECT_NEAR(r->rotation, std::atan2(100, -100), 1e-6);
}

TEST_F(BehavioursTest, AFlyMineHoldsTowardThePlayerUntilAWallAndBurstsOnIt) {
  Put(10, 10, ground);
  BodyPtr m =
      Thinker("flymine", TEAM_ENEMY, 10 * 16 - 4.5, 10 * 16 + 8);  // its right side 0.5 px off the cell
  // With a width of 8 the right side is at 155.5 + 4 = 159.5, and the cell begins at 160. The size
  // has to be set before the calls, as the blocking and height tests depend on it.
  m->width = m->height = 8;
  FlyMine::Do(*m);
  EXPECT_EQ(PadOf(*m), (Pad{}));
  BodyPtr p = Player(300, 100);
  FlyMine::Do(*m);
  EXPECT_EQ(PadOf(*m), (Pad{true, false, false, false, false, false})) << "right is blocked";
  // Now the player is to the left, where no wall stands, and 3 px lower, under the 4 px of half
  // the mine's height.
  p->x = m->x - 100;
  p->y = m->y + 3;  // less than half its height below: no vertical hold
  FlyMine::Do(*m);
  EXPECT_EQ(PadOf(*m), (Pad{false, false, true, false, false, false}));
  EXPECT_GT(m->health, 0);
  // At 7.9 px across and 3 px down the mine touches the player and bursts, seen here as its health
  // dropping to 0.
  p->x = m->x - 7.9;
  FlyMine::Do(*m);
  EXPECT_EQ(m->health, 0);
}

// Adds bodies that travel from marker to marker. They use jump and fire as flags: both held means
// the body has been put on its track, so setting them beforehand skips the first scan for a
// marker.
class TravellerTest : public BehavioursTest {
 protected:
  // A traveller of `speed` px/s made as the body pass would make it.
  BodyPtr Traveller(double x, double y, double speed, const std::string& model = "elevator") {
    if (!Fzx::Exists()) Fzx::Init();
    BodyPtr b = Thinker(model, TEAM_DEAD, x, y, 1);
    b->speed = speed;
    // Elevators get a square shape and other travellers a round one; a test that needs another
    // shape overrides it before the first Play.
    b->fzx_shape = model == "elevator" ? "sqrkin" : "cirkin";
    b->width = b->height = 16;
    b->live = true;
    return b;
  }
};

TEST_F(TravellerTest, AnElevatorIsPutOnItsMarkerAndTravelsToTheNext) {
  Put(5, 10, elvdown);
  Put(5, 15, elvstop);
  // The body starts at (88, 147) in row 9, one row above the marker, whose centre is (88, 168).
  BodyPtr e = Traveller(5 * 16 + 8, 9 * 16 + 3, 20);
  Play(1);
  EXPECT_EQ(P(e).x, 88);
  EXPECT_EQ(P(e).y, 168) << "put on the marker below at its first frame";
  EXPECT_FALSE(e->target_point);
  EXPECT_EQ(PadOf(*e), (Pad{false, false, false, false, true, true})) << "started and placed";
  Play(1);
  ASSERT_TRUE(e->target_point);
  EXPECT_EQ(e->target_point->y, 248);
  EXPECT_EQ(V(e).x, 0);
  EXPECT_EQ(V(e).y, 20);
  // 80 px at 20 px/s: four seconds, then it stops on the marker and the next frame ends its run.
  Play(240);
  EXPECT_EQ(P(e).y, 248);
  EXPECT_EQ(V(e).y, 0);
  // Reaching the marker only stops the motion. The stop marker is read in a later frame, which
  // then clears ai, iq and live.
  Play(2);
  EXPECT_FALSE(e->ai);
  EXPECT_EQ(e->iq, 0);
  EXPECT_FALSE(e->live);
  EXPECT_EQ(Count("[LIFT CANT FINDE CELL]"), 0);
}

TEST_F(TravellerTest, TheFirstScanCombinesDownWithTheMarkerUnderIt) {
  // Under the body at (5, 5); the next marker where the first scan runs.
  struct Row {
    world::BitPtr under;
    int nextX, nextY;
  };
  // With no marker underneath, the scan goes straight down. A sideways marker makes it diagonal:
  // left goes from (5, 5) to (2, 8), three cells each way. The up marker replaces down, ending at
  // (5, 1).
  const Row rows[] = {{nullptr, 5, 9}, {elvup, 5, 1}, {elvleft, 2, 8}, {elvright, 9, 9}};
  for (const Row& r : rows) {
    // Resetting the world also drops the published tiles, so they are published again. Without the
    // reset, the scan could meet the marker of the previous row.
    Fzx::Reset();
    world::test::ResetWorld();
    world::test::Publish({ground, elvdown, elvup, elvleft, elvright, elvstop});
    Logic::BODYS.clear();
    if (r.under) Put(5, 5, r.under);
    Put(r.nextX, r.nextY, elvstop);
    BodyPtr e = Traveller(5 * 16 + 8, 5 * 16 + 8, 20);
    Play(1);
    EXPECT_EQ(P(e).x, r.nextX * 16 + 8) << (r.under ? r.under->name : "none");
    EXPECT_EQ(P(e).y, r.nextY * 16 + 8) << (r.under ? r.under->name : "none");
  }
}

TEST_F(TravellerTest, ATravellerWithoutAMarkerOrDirectionStopsForGood) {
  // No marker below before the layer's edge.
  BodyPtr lost = Traveller(300, 100, 20);
  Play(1);
  EXPECT_FALSE(lost->ai);
  EXPECT_EQ(lost->iq, 0);
  EXPECT_FALSE(lost->live);
  EXPECT_EQ(Count("[LIFT CANT FINDE CELL]"), 1);

  // Placed on its track, then standing on no marker: no direction to scan in.
  Logic::BODYS.clear();
  BodyPtr adrift = Traveller(100, 100, 20);
  // The two flags say it is already placed, so the body looks for a direction in the cell it
  // stands on, finds no marker there and stops where it is.
  adrift->jumpButtonDown = adrift->fireButtonDown = true;
  Play(1);
  EXPECT_FALSE(adrift->ai);
  EXPECT_EQ(Count("[LIFT CANT FINDE CELL]"), 1);
  EXPECT_EQ(P(adrift).y, 100);
}

TEST_F(TravellerTest, AFastTravellerStopsOnAMarkerItWouldStepPast) {
  Put(5, 2, elvright);
  Put(25, 2, elvstop);
  BodyPtr e = Traveller(5 * 16 + 8, 2 * 16 + 8, 590);  // 9.83 px a frame: never within 1 px of it
  e->jumpButtonDown = e->fireButtonDown = true;
  Play(1);
  ASSERT_TRUE(e->target_point);
  EXPECT_EQ(V(e).x, 590);
  // The way is 320 px, about 33 frames at 9.83 px, so 40 frames leave room for reading the stop
  // marker as well.
  Play(40);
  EXPECT_EQ(P(e).x, 25 * 16 + 8);
  EXPECT_EQ(P(e).y, 2 * 16 + 8);
  EXPECT_FALSE(e->ai) << "it read the stop marker";
}

TEST_F(TravellerTest, ARailHitterSpinsAsItTravels) {
  Put(5, 2, elvright);
  Put(9, 2, elvstop);
  BodyPtr h = Traveller(5 * 16 + 8, 2 * 16 + 8, 20, "hitter");
  h->team = TEAM_ENEMY;
  h->iq = 2000;
  h->jump_power = 8;
  h->fzx_ar = true;
  h->dismove = true;
  h->jumpButtonDown = h->fireButtonDown = true;  // on its track already
  Play(2);
  ASSERT_TRUE(h->target_point);
  EXPECT_EQ(V(h).x, 20);
  // A travelling hitter turns by jump_power / 50 each frame, while speed is its travel. Two frames
  // at 8 / 50 make 0.32 radians.
  EXPECT_NEAR(cpBodyGetAngle(h->fzx), 2 * 8.0 / 50, 1e-12);
}

TEST_F(TravellerTest, ABladeSpinsInPlaceByItsFacing) {
  // Both numbers must lead to the same spinning behaviour, so it does not hang on 1000 exactly.
  for (int iq : {1000, 1234}) {
    Fzx::Reset();
    Logic::BODYS.clear();
    BodyPtr h = Traveller(200, 100, 6, "hitter");
    h->team = TEAM_ENEMY;
    h->iq = iq;
    h->fzx_shape = "cir";
    h->fzx_gmode = "fly";
    h->fzx_ar = true;
    h->dismove = true;
    h->frame_scale = -1;
    h->active = true;
    Play(3);
    // In place, speed is the spin: 6 / 50 = 0.12 radians a frame, times the facing of -1, over
    // three frames gives -0.36.
    EXPECT_NEAR(cpBodyGetAngle(h->fzx), -3 * 6.0 / 50, 1e-12) << iq;
    EXPECT_FALSE(h->active);
    EXPECT_EQ(P(h).x, 200);
    EXPECT_EQ(P(h).y, 100);
  }
}

// Adds hitters that stroke between a wall cell and a home point, the place where the body was
// made.
class PistonTest : public BehavioursTest {
 protected:
  BodyPtr Piston(double x, double y, double speed = 200, double rest = 30) {
    if (!Fzx::Exists()) Fzx::Init();
    BodyPtr b = Thinker("hitter", TEAM_ENEMY, x, y, 5000);
    // For a piston, speed scales the stroke and jump_power is the number of frames it rests.
    b->speed = speed;
    b->jump_power = rest;
    b->fzx_shape = "sqrkin";  // it goes into its wall: only its velocity moves it
    b->fzx_gmode = "fly";
    b->fzx_ar = true;
    b->fzx_callback = "hitter";
    b->dismove = true;
    // Set to some value so a test can see that the first frame clears it.
    b->fn_onframe = "spy";
    return b;
  }
};

TEST_F(PistonTest, APistonSitsInItsWallThenStrokesAndRests) {
  Put(10, 5, ground);  // the wall above the piston's cell (10, 6)
  GameHooks::bodyHook = [](BodyHookKind, const BodyPtr&, Bullet*) {};
  BodyPtr s = Piston(10 * 16 + 8, 100);  // home 12 px below the wall's centre
  Play(1);
  EXPECT_EQ(P(s).x, 168);
  EXPECT_EQ(P(s).y, 88) << "moved onto the wall's centre";
  EXPECT_NEAR(cpBodyGetAngle(s->fzx), std::numbers::pi / 2, 1e-12);
  EXPECT_TRUE(s->fn_onframe.empty());
  EXPECT_FALSE(s->additional->hitterready);
  // Out: 12 px at 12/60 × 200 = 40 px/s, 18 frames; then a rest of 30 frames, not hurting.
  int out = 0;
  // Counts the frames of the outward stroke. The limit of 60 keeps a piston that never arrives
  // from hanging the test. The flag is checked only while it is still moving, since arriving
  // starts the rest.
  while (P(s).y != 100 && out < 60) {
    Play(1);
    ++out;
    if (P(s).y != 100) {
      EXPECT_TRUE(s->additional->hitterready) << out;
    }
  }
  EXPECT_LE(out, 20);
  EXPECT_EQ(s->fn_timer, 30);
  Play(30);
  EXPECT_EQ(s->fn_timer, 0);
  EXPECT_FALSE(s->additional->hitterready);
  EXPECT_FALSE(s->live);
  EXPECT_EQ(P(s).y, 100);
  // The way back takes about 18 frames as well, so after 30 it sits in the wall and is resting
  // there.
  Play(30);
  EXPECT_EQ(P(s).y, 88) << "back in its wall";
  // Its wall gone, it dies.
  Map::DeleteMapBit(Map::GetMapBit(10, 5, MapSettings::CHEK_LAYER));
  // One frame more than a full rest, so the piston is sure to look for its wall again.
  Play(31);
  EXPECT_FALSE(LogicBodys::Listed(s));
}

TEST_F(PistonTest, TheBaseIsTheFirstWallOfUpRightDownLeft) {
  struct Case {
    std::vector<std::pair<int, int>> walls;  // around (10, 6)
    double x, y, angle;
  };
  constexpr double pi = std::numbers::pi;
  // The first case has walls right, below and left, and right wins; each later case removes the
  // winner. The piston moves from the centre of its cell, (168, 104), to the centre of the chosen
  // wall.
  const Case cases[] = {
      {{{11, 6}, {10, 7}, {9, 6}}, 184, 104, pi},
      {{{10, 7}, {9, 6}}, 168, 120, 1.5 * pi},
      {{{9, 6}}, 152, 104, 0},  // left keeps the body's own rotation
  };
  for (const Case& c : cases) {
    Fzx::Reset();
    world::test::ResetWorld();
    world::test::Publish({ground});
    Logic::BODYS.clear();
    for (auto [x, y] : c.walls) Put(x, y, ground);
    BodyPtr s = Piston(168, 104);
    Play(1);
    EXPECT_EQ(P(s).x, c.x);
    EXPECT_EQ(P(s).y, c.y);
    EXPECT_NEAR(cpBodyGetAngle(s->fzx), c.angle, 1e-12);
  }
}

TEST_F(PistonTest, APistonWithoutAWallStaysStillAndHurts) {
  BodyPtr s = Piston(168, 104);
  Play(60);
  // Finding no wall turns its iq from 5000 to 0, yet it goes on hurting from where it stands.
  EXPECT_EQ(s->iq, 0);
  EXPECT_TRUE(s->additional->hitterready);
  EXPECT_EQ(P(s).x, 168);
  EXPECT_EQ(P(s).y, 104);
}

TEST_F(PistonTest, AFastStrokeStopsOnItsGoal) {
  Put(10, 5, ground);
  // The second step would carry it to 17.8 px, past the 16 px goal, so it has to be stopped
  // exactly on the point. The short rest of 5 must still be running when it is checked.
  BodyPtr s = Piston(168, 104, 2000, 5);  // 16 px at 533 px/s: 8.9 px a frame
  Play(1);
  Play(4);
  EXPECT_EQ(P(s).y, 104) << "stopped on its home point";
  EXPECT_GT(s->fn_timer, 0);
}

// The turret keeps its state in iq: 1000 is free and 1001 is manned. Down at the turret takes it,
// up at the turret leaves it, and only in between does it follow the player's fire button.
TEST_F(BehavioursTest, TheMannedTurretFollowsThePlayersFireButton) {
  BodyPtr t = Thinker("turrel", TEAM_RADIO, 200, 200, 1000);
  t->width = 16;
  t->height = 14;
  BodyPtr p = Player(205, 200);
  p->frame_scale = -1;
  p->fireButtonDown = true;
  AiLogic::AiFrame(t);
  EXPECT_EQ(t->frame_scale, -1);
  EXPECT_FALSE(t->fireButtonDown) << "free: it ignores the player's fire";
  p->move_down = true;
  AiLogic::AiFrame(t);
  EXPECT_EQ(t->iq, 1001);
  EXPECT_EQ(t->fps, 20);
  EXPECT_TRUE(t->fireButtonDown);
  p->move_down = false;
  p->x = 600;
  p->frame_scale = 1;
  AiLogic::AiFrame(t);
  EXPECT_TRUE(t->fireButtonDown) << "wherever the player is";
  // The player now faces right, but the turret keeps the side it had when it was manned.
  EXPECT_EQ(t->frame_scale, -1);
  p->fireButtonDown = false;
  AiLogic::AiFrame(t);
  EXPECT_FALSE(t->fireButtonDown);
  // The player is brought back to the turret before pressing up. Fire is held as well, to show
  // that a turret just left no longer obeys it.
  p->x = 200;
  p->move_up = true;
  p->fireButtonDown = true;
  AiLogic::AiFrame(t);
  EXPECT_EQ(t->iq, 1000);
  EXPECT_EQ(t->fps, 5);
  EXPECT_FALSE(t->fireButtonDown);
}

TEST_F(BehavioursTest, TheFriendlyHoverbikePatrolsAboveTheGround) {
  const double y = 19 * 16 + 4;  // 16 px over the floor: a cell 20 px below
  struct Case {
    const char* what;
    double x;
    bool left, right;
    std::vector<std::pair<int, int>> cells;
    Pad expected;
  };
  // In the second case the bike at x 200 looks 64 px to the left, to x 136, which lies in column 8
  // and so meets the cell at (8, 19). Up is held in all four cases because the floor is close
  // below.
  const Case cases[] = {
      {"no side held: left", 200, false, false, {}, {true, false, true, false, false, false}},
      {"a cell 64 px ahead: reverse", 200, true, false, {{8, 19}}, {true, false, false, true, false, false}},
      {"a cell on its left: right, and left let go",
       11 * 16 + 5.1,
       true,
       false,
       {{10, 19}},
       {true, false, false, true, false, false}},
      {"a cell on its right: left, and right let go",
       10 * 16 - 5.1,
       false,
       true,
       {{10, 19}},
       {true, false, true, false, false, false}},
  };
  for (const Case& c : cases) {
    // Clears the cells of the previous case, and the floor with them, so tile and floor are both
    // put back.
    world::test::ResetWorld();
    world::test::Publish({ground});
    Floor(0, 39, 20);
    for (auto [x, cy] : c.cells) Put(x, cy, ground);
    Logic::BODYS.clear();
    BodyPtr h = Thinker("hoverbike", TEAM_CIVILIAN, c.x, y);
    h->frame_scale = c.left ? -1 : 1;
    h->move_left = c.left;
    h->move_rigth = c.right;
    LogicMap::GetBodyMapBits(*h);
    HoverFriend::Do(*h);
    EXPECT_EQ(PadOf(*h), c.expected) << c.what;
  }
  // High above the floor there is no cell close below, so the bike sinks instead of rising.
  BodyPtr high = Thinker("hoverbike", TEAM_CIVILIAN, 200, 200);
  HoverFriend::Do(*high);
  EXPECT_TRUE(high->move_down);
  EXPECT_TRUE(high->live);
}

TEST_F(BehavioursTest, TheHostileHoverbikeHoldsHomeAndFiresAtThePlayersHeight) {
  BodyPtr h = Thinker("hoverbike", TEAM_ENEMY, 200, 200, 9001);
  h->move_left = h->jumpButtonDown = h->fireButtonDown = true;
  HoverFriend::DoEnemy(*h);
  EXPECT_EQ(PadOf(*h), (Pad{})) << "no player";
  BodyPtr p = Player(100, 190);
  HoverFriend::DoEnemy(*h);
  ASSERT_TRUE(h->target_point);
  // The height at the first call with a player becomes the home height, and it stays 200 while y
  // changes.
  EXPECT_EQ(h->target_point->y, 200);
  EXPECT_TRUE(h->live);
  EXPECT_DOUBLE_EQ(h->y, 199) << "eased a tenth toward the player above its home";
  EXPECT_TRUE(h->fireButtonDown);
  EXPECT_EQ(h->frame_scale, -1);
  // 16 px below: no fire.
  h->y = 200;
  p->y = 216;
  HoverFriend::DoEnemy(*h);
  EXPECT_FALSE(h->fireButtonDown);
  // The fire test sees the eased height: 17 px under the player, eased 1.7 nearer.
  p->y = 183;
  HoverFriend::DoEnemy(*h);
  // A tenth of the 17 px gap is 1.7, so y becomes 198.3. The remaining 15.3 px is under the limit
  // of 16, while the 17 px before easing would not have fired.
  EXPECT_DOUBLE_EQ(h->y, 198.3);
  EXPECT_TRUE(h->fireButtonDown);
  // With the player below its home, it eases away from home, as the behaviour has it.
  h->y = 190;
  p->y = 208;
  HoverFriend::DoEnemy(*h);
  EXPECT_DOUBLE_EQ(h->y, 189);
}

TEST_F(BehavioursTest, UnknownValuesDoNothingAndAreTracedOncePerNameAndLevel) {
  Player(100, 200);
  BodyPtr a = Thinker("hoverbike", TEAM_ENEMY, 200, 200, 7);
  BodyPtr b = Thinker("hoverbike", TEAM_ENEMY, 300, 200, 8);  // the same name: "thing"
  BodyPtr radio = Thinker("stuff", TEAM_RADIO, 200, 200, 1000);
  radio->name = "radiobox";
  // Discards lines traced earlier, so the comparison below sees only those of this loop.
  engine::TakeTraceLines();
  for (int i = 0; i < 3; ++i)
    for (const BodyPtr& x : {a, b, radio}) AiLogic::AiFrame(x);
  // Nine calls give two lines. Body b shares the name of a, so its 8 stays untraced although the
  // value differs.
  EXPECT_EQ(engine::TakeTraceLines(),
            (std::vector<std::string>{"[AI IQ UNKNOWN thing: 7]", "[AI MODEL UNKNOWN radiobox: stuff]"}));
  EXPECT_EQ(PadOf(*a), (Pad{}));
  EXPECT_FALSE(a->target_point);
  // Installing again forgets which names were traced, so b is now reported with its own value.
  AiLogic::Install();  // the next level
  AiLogic::AiFrame(b);
  EXPECT_EQ(engine::TakeTraceLines(), (std::vector<std::string>{"[AI IQ UNKNOWN thing: 8]"}));
}

}  // namespace
}  // namespace game
