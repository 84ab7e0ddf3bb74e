/*
 * Follows trigger scripts from their text to their effect on play. The parse tests build an Xger
 * from a script and compare its headers and actions, or ask XGersLogic::Problems what is wrong
 * with the text. The other tests put triggers into the shared XGersLogic list and run frames, in
 * which the trigger pass comes first and the application's frame loop second, since fire walls and
 * the white fade live in that loop. Effects are read from the static state of Logic, from the
 * bodies and from GameHooks callbacks that record what they are called with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "game/backgrounds/BackgroundProto.h"
#include "game/logic/Force.h"
#include "game/logic/xgers/TriggerAction.h"
#include "game/logic/xgers/XGersLogic.h"
#include "game/stage/StGame.h"
#include "shell/KBControl.h"
#include "world/Map.h"

namespace game {
namespace {

using test::LevelTest;

// The expected fields of one parsed action. A count of 1 means the action is used up by one run
// and 0 that it runs at every firing. The obj flag says only whether the action carries a force;
// its angle and power are checked apart.
struct Act {
  std::string act;
  int value;
  std::string line;
  int count;
  bool obj;
};

// A script with its expected headers. Headers the script leaves out are expected as an empty
// target, id 0, count 1 and timer 0.
struct ParseCase {
  std::string script;
  std::string target;
  int id, count, timer;
  std::vector<Act> acts;
};

// Making the Xger takes the text out of the world trigger, which is why the code must be empty
// afterwards. The cells matter only to tests that look at the zone.
XgerPtr ParseScript(const std::string& script, engine::IntRect cells = {0, 0, 1, 1}) {
  world::Trigger t(cells.x, cells.y, cells.width, cells.height, script);
  auto x = std::make_shared<Xger>(t);
  EXPECT_TRUE(t.code.empty());
  return x;
}

// Lines end with CR alone. A number with letters after it reads as 0, and one too large keeps its
// low 32 bits: 99999999999 less 23 times 4294967296 is 1215752191. Two spaces after "bullet" make
// an empty first argument, so its value is 0 and "180" moves on to the line.
TEST(TriggerParse, ScriptsGiveTheirHeadersAndActions) {
  const ParseCase cases[] = {
      {"target active\rcount 0\rtimer 120\r#firewall 60",
       "active",
       0,
       0,
       120,
       {{"firewall", 60, "", 0, false}}},
      {"target logic\r#cleanbodys square", "logic", 0, 1, 0, {{"cleanbodys", 0, "square", 1, false}}},
      {"target logic\rtimer 60\rcount 0\r#bullet 180 firebarrel",
       "logic",
       0,
       0,
       60,
       {{"bullet", 180, "firebarrel", 0, false}}},
      {"target logic\rtimer 120\rcount 0\r#bulletplayer 90 meteor",
       "logic",
       0,
       0,
       120,
       {{"bulletplayer", 90, "meteor", 0, false}}},
      {"target active\rcount 0\r#fxpartical SPARK_spark",
       "active",
       0,
       0,
       0,
       {{"fxpartical", 0, "#SPARK_spark", 0, false}}},
      {"target player\r#popwindow info001", "player", 0, 1, 0, {{"popwindow", 0, "info001", 1, false}}},
      {"target player\r#control offjump", "player", 0, 1, 0, {{"control", 0, "offjump", 1, false}}},
      {"target logic\r#killtime 180", "logic", 0, 1, 0, {{"killtime", 180, "180", 1, false}}},
      {"target logic\rcount 0\r#backgroundmove -300\r#particleforce 180 1\r#sttrainfx\r#cleanbodys "
       "square\r#killemall",
       "logic",
       0,
       0,
       0,
       {{"backgroundmove", -300, "-300", 1, false},
        {"particleforce", 0, "", 1, true},
        {"sttrainfx", 0, "", 0, false},
        {"cleanbodys", 0, "square", 1, false},
        {"killemall", 0, "", 1, false}}},
      {"target logic\r#backgroundmove -80\r#cleanbodys square\r#setgravi 35",
       "logic",
       0,
       1,
       0,
       {{"backgroundmove", -80, "-80", 1, false},
        {"cleanbodys", 0, "square", 1, false},
        {"setgravi", 35, "", 1, false}}},
      {"target player\r#zerogravity\r#callid 4\r#popline hint.jump",
       "player",
       0,
       1,
       0,
       {{"zerogravity", 0, "", 0, false},
        {"callid", 4, "", 1, false},
        {"popline", 0, "hint.jump", 1, false}}},
      // Headers by line start; later lines win; numbers through the one reader.
      {"identity 7\r#score 100", "", 7, 1, 0, {{"score", 100, "", 1, false}}},
      {"targets logic\rcounter 3\rid 2\rid 5\r#score 1", "logic", 5, 3, 0, {{"score", 1, "", 1, false}}},
      {"target logic\rcount 12abc\r#score 12abc", "logic", 0, 0, 0, {{"score", 0, "", 1, false}}},
      {"target logic\rtimer 99999999999\r#score 1", "logic", 0, 1, 1215752191, {{"score", 1, "", 1, false}}},
      {"target  player\r#score 5", "", 0, 1, 0, {{"score", 5, "", 1, false}}},
      {"Target logic\rcount\r#score 5", "", 0, 0, 0, {{"score", 5, "", 1, false}}},
      // Only the exact words keep their own forms; the rest are lower-cased with one argument.
      {"target logic\r#Score 100\r#Bullet 180 meteor\r#ParticleForce 180 1\r#keepball",
       "logic",
       0,
       1,
       0,
       {{"score", 100, "100", 1, false},
        {"bullet", 180, "180", 1, false},
        {"particleforce", 180, "180", 1, false},
        {"keepball", 0, "", 1, false}}},
      {"target logic\r#bullet  180 meteor", "logic", 0, 1, 0, {{"bullet", 0, "180", 0, false}}},
      // No trigger: one line, LF is no break, an empty first line.
      {"target logic", "", 0, 1, 0, {}},
      {"target logic\n#killemall", "", 0, 1, 0, {}},
      {"\r#killemall", "", 0, 1, 0, {}},
      {"", "", 0, 1, 0, {}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.script);
    const XgerPtr x = ParseScript(c.script);
    EXPECT_EQ(x->target, c.target);
    EXPECT_EQ(x->id, c.id);
    EXPECT_EQ(x->count, c.count);
    EXPECT_EQ(x->timer, c.timer);
    // Stops the test when the counts differ, as the loop below indexes both lists together.
    ASSERT_EQ(x->acts.size(), c.acts.size());
    for (size_t i = 0; i < c.acts.size(); ++i) {
      const XDo& a = *x->acts[i];
      EXPECT_EQ(a.act, c.acts[i].act) << i;
      EXPECT_EQ(a.value, c.acts[i].value) << i;
      EXPECT_EQ(a.line, c.acts[i].line) << i;
      EXPECT_EQ(a.count, c.acts[i].count) << i;
      EXPECT_EQ(a.obj.has_value(), c.acts[i].obj) << i;
    }
  }
  const XgerPtr wind = ParseScript("target logic\r#particleforce 180 1");
  // The first argument of "particleforce" is the angle and the second the power.
  EXPECT_NEAR(wind->acts[0]->obj->DeegreAngle(), 180, 1e-9);
  EXPECT_EQ(wind->acts[0]->obj->power, 1);
  // The zone is in pixels, 16 to a cell, and may start at a negative cell: 12, -3, 2, 4 becomes
  // 192, -48, 32, 64.
  const XgerPtr zone = ParseScript("target player\r#score 1", {12, -3, 2, 4});
  EXPECT_EQ(zone->zone.x, 192);
  EXPECT_EQ(zone->zone.y, -48);
  EXPECT_EQ(zone->zone.width, 32);
  EXPECT_EQ(zone->zone.height, 64);
}

TEST(TriggerParse, ProblemsForTheAuthor) {
  const struct {
    std::string script;
    // Whether another script calls this one by its number. A called trigger needs no target, so
    // the same text passes with true and is reported with false.
    bool callable;
    std::string first;  // "" for none
  } cases[] = {
      {"target logic\r#killemall", false, ""},
      {"id 3\r#score 1", true, ""},
      {"id 3\r#score 1", false, "no target"},
      {"target logic", false, "one line"},
      {"target logic\n#killemall", false, "one line; LF is no break"},
      {"\r#killemall", false, "empty first line"},
      {"target somebody\r#score 1", false, "unknown target somebody"},
      {"target logic\rcount 0", false, "no action"},
      {"target logic\r#melt 3", false, "unknown action melt"},
      {"target logic\r#KillEmAll", false, ""},
      {"target logic\rsomething\r#score 1", false, "unknown line something"},
  };
  for (const auto& c : cases) {
    // Only the first problem is compared, so the order in which problems are found matters where a
    // script has several.
    const auto problems = XGersLogic::Problems(c.script, c.callable);
    EXPECT_EQ(problems.empty() ? "" : problems.front(), c.first) << c.script;
  }
}

// Base for the tests that run triggers. It puts a player at 100, 100, which is in cell 6, 6 and so
// outside the default zone of one cell at the origin.
class TriggerTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    LevelScripts::Install();
    player = Make(100, 100);
    Logic::PLAYER = player;
  }
  // Puts the trigger straight into the list and hands it back, so a test can still read its state
  // after the list has dropped it.
  XgerPtr Add(const std::string& script, engine::IntRect cells = {0, 0, 1, 1}) {
    return XGersLogic::AddTrigger(world::Trigger(cells.x, cells.y, cells.width, cells.height, script));
  }
  // The trigger pass runs before the application frame, so a wall or fade started by a trigger
  // already gets its first frame in the same round.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      XGersLogic::Frame();
      engine::Get().loop.RunFrame();
    }
  }
  BodyPtr player;
};

TEST_F(TriggerTest, ALogicTriggerFiresOnceOnTheFirstFrameWithAPlayer) {
  const XgerPtr x = Add("target logic\r#killemall");
  Logic::PLAYER = nullptr;
  Frames(5);
  EXPECT_FALSE(Logic::GAME_KILLEMALL);
  Logic::PLAYER = player;
  // The two ways to win exclude each other, so the timer is switched on beforehand to show that
  // "killemall" turns it off.
  Logic::GAME_TIMER = true;
  Frames(1);
  EXPECT_TRUE(Logic::GAME_KILLEMALL);
  EXPECT_FALSE(Logic::GAME_TIMER);
  EXPECT_TRUE(XGersLogic::list.empty());
  EXPECT_FALSE(x->listed);
}

TEST_F(TriggerTest, ATimerTestsNowAndThenEveryTimerPlusOneFrames) {
  std::vector<int> fired;
  int frame = 0;
  GameHooks::showFx = [&](const std::string& cue, double, double) {
    EXPECT_EQ(cue, "#SPARK_spark");
    fired.push_back(frame);
  };
  Add("target logic\rcount 0\rtimer 120\r#fxpartical SPARK_spark");
  for (; frame < 400; ++frame) {
    // The ten frames without a player do not count. The firings come at 0 and 121, then at 242
    // plus those 10, which is 252, and at 373; the next would be 494, after the loop ends.
    if (frame == 200) Logic::PLAYER = nullptr;  // no ticks pass without a player
    if (frame == 210) Logic::PLAYER = player;
    XGersLogic::Frame();
  }
  EXPECT_EQ(fired, (std::vector<int>{0, 121, 252, 373}));
  EXPECT_EQ(XGersLogic::list.size(), 1u);
}

TEST_F(TriggerTest, TargetsDecideWhoFires) {
  std::string fired;
  // The cue arrives with a leading mark, which is cut off so that each firing adds one letter.
  GameHooks::showFx = [&](const std::string& cue, double, double) { fired += cue.substr(1); };
  Add("target player\rcount 0\r#fxpartical P", {10, 10, 2, 2});      // the player is far away
  Add("target active\rcount 0\r#fxpartical A", {0, 0, 4, 4});        // on screen
  Add("target active\rcount 0\r#fxpartical F", {1000, 1000, 4, 4});  // far off screen
  // Cell 40 starts at x 640, exactly where the live zone ends, and sharing an edge does not count
  // as being on screen.
  Add("target active\rcount 0\r#fxpartical E", {40, 0, 4, 4});       // touching the screen's edge only
  const XgerPtr none = Add("count 0\r#fxpartical N");
  const XgerPtr other = Add("target nobody\rcount 0\r#fxpartical O");
  Logic::live_rec = {0, 0, 640, 480};
  Frames(2);
  EXPECT_EQ(fired, "AA");
  fired.clear();
  // The zone covers 160 to 192 both ways. The player stands on its left edge and one pixel above
  // its bottom, and both are inside; x 192 further down is outside.
  player->x = 10 * 16;
  player->y = 12 * 16 - 1;
  Frames(1);
  EXPECT_EQ(fired, "PA");
  fired.clear();
  player->x = 12 * 16;  // just past the zone's right edge
  Frames(1);
  EXPECT_EQ(fired, "A");
  EXPECT_TRUE(none->listed);  // never fire, stay listed
  EXPECT_TRUE(other->listed);
}

TEST_F(TriggerTest, CountsOfTheTriggerAndItsActions) {
  // The action has a count of its own, so the first firing uses it up and leaves the trigger with
  // one firing and nothing to run.
  const XgerPtr x = Add("target logic\rcount 2\r#score 5");
  Frames(1);
  EXPECT_EQ(Logic::SCOREREAL, 5);
  EXPECT_TRUE(x->acts.empty());
  EXPECT_TRUE(x->listed);
  Frames(1);  // runs nothing, and the trigger is used up
  EXPECT_EQ(Logic::SCOREREAL, 5);
  EXPECT_FALSE(x->listed);
  // Count 0: the trigger goes once it has no actions left.
  const XgerPtr y = Add("target logic\rcount 0\r#score 1\r#score 2");
  Frames(1);
  // The 5 from before plus 1 and 2: both actions ran in the one firing.
  EXPECT_EQ(Logic::SCOREREAL, 8);
  EXPECT_FALSE(y->listed);
}

TEST_F(TriggerTest, ActionsRunLastFirst) {
  // The body stands inside the zone of 32 by 32 pixels and the player outside it, so the cleaning
  // takes only the body.
  BodyPtr grunt = Make(8, 8);
  grunt->team = 100;
  grunt->fx_on_death = "blood";
  grunt->ai = true;
  bool checked = false;
  // The first action in the script runs last, so its hook is the place to see that the other two
  // are done. A gravity of 35 in the script is 3.5 a second, divided here by 60 frames.
  GameHooks::backgroundDrift = [&](double drift) {
    EXPECT_EQ(drift, -80);
    EXPECT_EQ(grunt->health, 0);                         // cleanbodys ran before
    EXPECT_NEAR(Force::GRAVITY.power, 3.5 / 60, 1e-12);  // and setgravi before that
    checked = true;
  };
  Add("target logic\r#backgroundmove -80\r#cleanbodys square\r#setgravi 35", {0, 0, 2, 2});
  Frames(1);
  // Without this flag the test would pass even if the hook were never called.
  EXPECT_TRUE(checked);
  // Cleaned bodies die without their death effect, change to team 1 and stop acting on their own.
  EXPECT_TRUE(grunt->fx_on_death.empty());
  EXPECT_EQ(grunt->team, 1);
  EXPECT_FALSE(grunt->ai);
}

TEST_F(TriggerTest, TheBackgroundDriftsOnTheStage) {
  Add("target logic\r#backgroundmove -8");
  Frames(1);  // no stage yet: nothing to move
  StGame::_background = std::make_shared<BackgroundProto>();
  Add("target logic\r#backgroundmove -300");
  Frames(1);
  EXPECT_EQ(StGame::_background->addmoveX, -300);
  // The background is static and would otherwise be left for the tests that follow.
  StGame::_background = nullptr;
}

TEST_F(TriggerTest, KilltimeAfterKillemallLeavesOneMode) {
  std::vector<std::string> windows, icons;
  GameHooks::popUpScreen = [&](const std::string& k) { windows.push_back(k); };
  GameHooks::hudIcon = [&](const std::string& k) { icons.push_back(k); };
  // Starts above zero to show that "killtime" begins its count afresh.
  Logic::WINTIME_CURRENT = 7;
  Add("target logic\r#killtime 180\r#killemall");
  Frames(1);
  EXPECT_TRUE(Logic::GAME_TIMER);
  EXPECT_FALSE(Logic::GAME_KILLEMALL);
  EXPECT_EQ(Logic::WINTIME, 180);
  EXPECT_EQ(Logic::WINTIME_CURRENT, 0);
  // The order of the windows proves the order of the actions: "killemall" stands last in the
  // script and runs first, then "killtime" replaces its mode.
  EXPECT_EQ(windows, (std::vector<std::string>{"killemall", "killtime"}));
  EXPECT_EQ(icons, windows);
}

TEST_F(TriggerTest, CallidReachesItselfAndLoopsEndOnce) {
  // Calling itself: the nested firing uses up both actions, the outer one skips them.
  const XgerPtr self = Add("id 3\rtarget logic\r#score 10\r#callid 3");
  Frames(3);
  EXPECT_EQ(Logic::SCOREREAL, 10);
  EXPECT_FALSE(self->listed);
  // A to B to A: each action runs once.
  Logic::SCOREREAL = 0;
  const XgerPtr a = Add("id 1\rtarget logic\r#score 1\r#callid 2");
  // Needs no target, as it fires only when called.
  const XgerPtr b = Add("id 2\r#score 100\r#callid 1");
  const XgerPtr c = Add("id 2\rcount 0\r#score 1000");  // every trigger of the number, in list order
  Frames(3);
  // 1, 100 and 1000, each added once although the first two triggers call each other. The count-0
  // trigger goes as well, since its only action is used up.
  EXPECT_EQ(Logic::SCOREREAL, 1101);
  EXPECT_FALSE(a->listed);
  EXPECT_FALSE(b->listed);
  EXPECT_FALSE(c->listed);
  EXPECT_TRUE(XGersLogic::list.empty());
  // A number no trigger has does nothing.
  Add("target logic\r#callid 99");
  Frames(1);
  EXPECT_EQ(Logic::SCOREREAL, 1101);
}

TEST_F(TriggerTest, AnUsedUpTriggerDuringThePassSkipsNoOther) {
  // The first trigger fires the third, which is used up before the pass reaches it.
  int score = 0;
  GameHooks::scoreField = [&](int total) { score = total; };
  // The called trigger adds 100 and leaves the list while the pass is still on the first entry. If
  // that shifted the walk, the fourth trigger would be missed and the total would be 101 instead
  // of 111.
  Add("target logic\r#callid 5");
  // The lift action has no count of its own, so it never runs out and keeps this trigger listed
  // after its score is spent.
  Add("target logic\rcount 0\r#score 1\r#zerogravity");
  Add("id 5\rtarget logic\r#score 100");
  Add("target logic\rcount 0\r#score 10\r#zerogravity");
  Frames(1);
  EXPECT_EQ(score, 111);
  Frames(1);
  EXPECT_EQ(score, 111);  // both count-0 triggers are left with the lift only
  EXPECT_EQ(XGersLogic::list.size(), 2u);
}

TEST_F(TriggerTest, BadScriptsAreTracedOnceAtTheStart) {
  world::Map::TRIGGERS = std::vector<world::Trigger>{
      {12, -3, 1, 1, "count 0\r#score 1"},
      {4, 0, 2, 2, "target logic\n#killemall"},
      {5, 5, 1, 1, "id 9\r#score 1"},  // called below: needs no target
      {6, 6, 1, 1, "target logic\r#callid 9"},
  };
  // Empties the trace so that only lines written from here on are compared.
  engine::TakeTraceLines();
  XGersLogic::SetTriggers();
  // The map's triggers are taken over, not copied, so a second call would find none.
  EXPECT_FALSE(world::Map::TRIGGERS.has_value());
  // The script without a target is reported but still listed; it simply never fires.
  ASSERT_EQ(XGersLogic::list.size(), 3u);  // the LF script gives no trigger
  // Many passes over the listed triggers must not repeat the report made at the start.
  Frames(100);
  const std::vector<std::string> lines = engine::TakeTraceLines();
  std::vector<std::string> ignored;
  for (const std::string& l : lines)
    if (l.rfind("[TRIGGER", 0) == 0) ignored.push_back(l);
  EXPECT_EQ(ignored, (std::vector<std::string>{"[TRIGGER IGNORED 12,-3: no target]",
                                               "[TRIGGER IGNORED 4,0: one line; LF is no break]"}));
}

TEST_F(TriggerTest, ShotsAreOneSilentBulletOfAKnownWeapon) {
  auto meteor = std::make_shared<Weapon>();
  meteor->name = "meteor";
  meteor->smodel = "boom";
  meteor->speed = 4;
  // The only weapon these scripts can find, so the "firebarrel" shot is dropped.
  Weapon::List["meteor"] = meteor;
  int sounds = 0;
  GameHooks::shotSound = [&](const std::string&, double, double) { ++sounds; };
  shell::SetRndSource([] { return 0.5; });
  Add("target logic\r#bulletplayer 90 meteor\r#bullet 180 meteor\r#bullet 180 firebarrel", {10, 0, 4, 2});
  Frames(1);
  ASSERT_EQ(Logic::BULLETS.size(), 2u);  // none of the weapon the catalogue lacks
  // Actions run last first, so the zone's shot comes before the player's. The zone is 160 to 224
  // by 0 to 32, and with the random source held at 0.5 the shot starts at 192, 16, halfway along
  // both sides.
  const Bullet& first = *Logic::BULLETS[0];
  EXPECT_EQ(first.weapon, meteor);
  EXPECT_EQ(first.x, 192);
  EXPECT_EQ(first.y, 16);
  EXPECT_NEAR(first.force.DeegreAngle(), 180, 1e-9);
  EXPECT_EQ(first.sx, 1);
  EXPECT_EQ(first.lifeTime, 180);
  EXPECT_EQ(first.team, 0);
  EXPECT_TRUE(first.live);
  EXPECT_EQ(Logic::BULLETS[1]->x, player->x);  // at the player's x
  EXPECT_NEAR(Logic::BULLETS[1]->force.DeegreAngle(), 90, 1e-9);
  EXPECT_EQ(sounds, 0);
}

TEST_F(TriggerTest, BodiesChangeTeamSpeedAndJump) {
  BodyPtr a = Make(0, 0), b = Make(0, 0);
  a->speed = 2;
  a->jumpButtonDown = true;
  b->speed = 0;
  player->speed = 1;
  player->team = 0;
  player->jump_power = 5;
  player->jumpButtonDown = true;
  // A fixed random source makes the slowed speed exact: 2 becomes 1.3. A body that stands still is
  // left at 0, and the player is not part of the group at all.
  shell::SetRndSource([] { return 1.0; });
  SetBodysGroup("team", "7");
  SetBodysGroup("speed", "slow");
  EXPECT_EQ(a->team, 7);
  EXPECT_EQ(b->team, 7);
  EXPECT_EQ(player->team, 0);
  EXPECT_DOUBLE_EQ(a->speed, 1.3);
  EXPECT_FALSE(a->jumpButtonDown);
  EXPECT_EQ(b->speed, 0);
  EXPECT_EQ(player->speed, 1);
  // "control offjump": only with an acting body.
  Add("target logic\r#control offjump");
  Frames(1);
  EXPECT_EQ(player->jump_power, 5);
  // The zone is the player's own cell, so this firing has an acting body. The "logic" target above
  // has none, and its action changed nothing.
  Add("target player\r#control offjump", {6, 6, 1, 1});
  Frames(1);
  EXPECT_EQ(player->jump_power, 0);
  EXPECT_FALSE(player->jumpButtonDown);
}

TEST_F(TriggerTest, CleanBodysUpSendsBodiesUnderTheKillLine) {
  Floor(0, 20, 20);
  Logic::SetBounds();
  BodyPtr high = Make(50, 10), low = Make(50, 200);
  Xger x;
  // Only height counts for "up": the body at x 50 is to the right of this zone and is still taken
  // because it is above it. The one at y 200 is below and stays.
  x.zone = {0, 100, 16, 16};
  CleanBodys(x, "up");
  EXPECT_GT(high->y, Logic::bound_minY);
  EXPECT_EQ(low->y, 200);
  EXPECT_EQ(player->y, 100);
  CleanBodys(x, "sideways");  // nothing
  // The cleaning only moves a body past the kill line; it is this frame that takes it off the
  // list.
  LogicBodys::Frame();
  EXPECT_FALSE(LogicBodys::Listed(high));
  EXPECT_TRUE(LogicBodys::Listed(low));
}

TEST_F(TriggerTest, RemoveBitsGoesRightToLeftAndBottomToTop) {
  std::vector<std::pair<int, int>> order;
  world::Map::fx_destroy = [&](const world::MapBitPtr& c) { order.emplace_back(c->x, c->y); };
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) Put(x, y, ground);
  // The rectangle covers columns 1 and 2 and rows 1 and 2. The cells go column by column from the
  // right, each from the bottom up, and those outside keep their place.
  RemoveBitsInRectangle({16, 16, 32, 32});
  EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{2, 2}, {2, 1}, {1, 2}, {1, 1}}));
  EXPECT_FALSE(world::Map::GetMapBit(1, 1, 3));
  EXPECT_TRUE(world::Map::GetMapBit(0, 0, 3));
  EXPECT_TRUE(world::Map::GetMapBit(3, 3, 3));
}

TEST_F(TriggerTest, TheFireWallBurnsOnTheApplicationFrame) {
  // Fired every 121 frames, it burns for 60 of them, also while play is paused.
  Add("target active\rcount 0\rtimer 120\r#firewall 60", {0, 0, 10, 10});
  Logic::live_rec = {0, 0, 640, 480};
  int fires = 0, burning = 0;
  GameHooks::showFx = [&](const std::string& cue, double x, double y) {
    EXPECT_EQ(cue, "fireend");
    EXPECT_TRUE(x >= 0 && x < 160 && y >= 0 && y < 160);
    ++fires;
  };
  // 242 frames hold two firings, at 0 and at 121, and each wall shows one fire a frame for 60
  // frames, so 120 in all.
  for (int f = 0; f < 242; ++f) {
    XGersLogic::Frame();
    engine::Get().loop.RunFrame();
    burning += FireWall::Running() > 0;
  }
  EXPECT_EQ(fires, 120);
  EXPECT_EQ(burning, 120 - 2);  // counted after the frame ran: the last frame of each has ended
  // The player at 100, 100 stands inside the wall's 160 by 160 pixels and is burnt.
  EXPECT_EQ(player->health, 0);
  // A stop of the level cancels it.
  FireWall({0, 0, 16, 16}, 500);
  EXPECT_EQ(FireWall::Running(), 1);
  LevelScripts::Stop();
  EXPECT_EQ(FireWall::Running(), 0);
  engine::Get().loop.RunFrame();
  EXPECT_EQ(fires, 120);
}

TEST_F(TriggerTest, AWallFiredWhileItBurnsBurnsOnAsOne) {
  // A user's map firing a long wall every frame gets one wall there, not one more a frame.
  int fires = 0;
  GameHooks::showFx = [&](const std::string&, double, double) { ++fires; };
  Add("target logic\rcount 0\r#firewall 100000", {0, 0, 2, 2});
  Add("target logic\rcount 0\r#firewall 30", {5, 5, 1, 1});
  Frames(300);
  EXPECT_EQ(FireWall::Running(), 2);
  // Two walls with one fire each for 300 frames; a new wall at every firing would give far more.
  EXPECT_EQ(fires, 600);
  // With the triggers gone, nothing renews the walls any longer.
  XGersLogic::Reset();
  // The short wall had 29 frames left after the last round. Firing it again for 10 does not cut
  // that down: it still burns after 28 frames and ends with the next, leaving only the long one.
  FireWall({80, 80, 16, 16}, 10);  // the short one burns 30 frames from its last firing
  Frames(28);
  EXPECT_EQ(FireWall::Running(), 2);
  Frames(1);
  EXPECT_EQ(FireWall::Running(), 1);
}

TEST_F(TriggerTest, TheWhiteFadeWinsOnceAfterItsFrames) {
  std::vector<double> opacity;
  int hidden = 0;
  GameHooks::screenFade = [&](uint32_t color, double o) {
    EXPECT_EQ(color, 0xFFFFFFu);
    opacity.push_back(o);
  };
  GameHooks::hideGameLayers = [&] { ++hidden; };
  KBControl::active = true;
  Add("target logic\r#winfxwhite");
  // The fade stops play and the keys as it starts, and this round also runs the first of its 60
  // frames. With the 58 below that makes 59, so the win is due in the very next one.
  Frames(1);
  EXPECT_FALSE(Logic::active);
  EXPECT_FALSE(KBControl::active);
  for (int f = 0; f < 58; ++f) engine::Get().loop.RunFrame();
  EXPECT_FALSE(Logic::won);
  Logic::Win();  // a win during the fade
  // Read after the win in the middle of the fade, so any coins that win paid are included and only
  // a second payment would show.
  const int coins = PlayerData::SCORE;
  engine::Get().loop.RunFrame();
  EXPECT_TRUE(Logic::won);
  EXPECT_EQ(PlayerData::SCORE, coins);  // the fade's win paid nothing more
  EXPECT_TRUE(KBControl::active);
  EXPECT_EQ(hidden, 1);
  // One call at the start with opacity 0, then one for each of the 60 frames up to 1.
  ASSERT_EQ(opacity.size(), 61u);
  EXPECT_EQ(opacity.front(), 0);
  EXPECT_EQ(opacity.back(), 1);
  EXPECT_EQ(ScreenFxWhite::Running(), 0);
  // Two wins were asked for, but only one window is waiting.
  EXPECT_EQ(LogicPopUp::Pending(), 1);

  // Frames 0 wins at once; a stop cancels a running fade.
  Logic::SetLogic();
  ScreenFxWhite(0xFFFFFF, 0);
  EXPECT_TRUE(Logic::won);
  Logic::SetLogic();
  // The recording hook expects white, and the next fade has another colour.
  GameHooks::screenFade = nullptr;
  ScreenFxWhite(0x123456, 30);
  LevelScripts::Stop();
  // More frames than the fade has, so one that had survived the stop would have won by now.
  for (int f = 0; f < 40; ++f) engine::Get().loop.RunFrame();
  EXPECT_FALSE(Logic::won);
}

}  // namespace
}  // namespace game
