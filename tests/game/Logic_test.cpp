/*
 * Drives the level's static rules in `Logic`, `LogicBodys` and `LogicPopUp` on small hand-built
 * maps and checks the values they leave. `Logic`, `PlayerData` and `GameHooks` are shared static
 * state, so a test, or a row of its table, sets the fields it depends on before it acts. Play is
 * normally prepared by `SetLogic`, then `Fzx::Init`, then calls of `Logic::Frame`; the
 * once-a-second rules are reached directly through `RegFrame`. What would appear on screen is
 * observed through hooks that record their calls, and announcements advance only with `RunClock`.
 */
#include "game/logic/Logic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "LevelFixture.h"
#include "game/logic/LogicPlayer.h"
#include "shell/Lang.h"

namespace game {
namespace {

using test::LevelTest;

class LogicTest : public LevelTest {
 protected:
  // Replaces the current season with one that has nothing but a type; `Win` picks its bonus by
  // that string.
  void Season(const std::string& type) {
    auto s = std::make_shared<iSeason>();
    s->type = type;
    SeasonInformer::currentSeason = s;
  }
};

TEST_F(LogicTest, TheScoreAddsWholeNumbersAndNeverGoesBelowZero) {
  struct Case {
    int start;
    double add;
    int total;
  };
  // The amount loses its fraction toward zero before it is added: 10 with -2.7 gives 10 - 2 = 8,
  // where rounding the sum down would give 7. A sum beyond the range of int stops at 2147483647
  // and does not wrap.
  const Case cases[] = {
      {20, -35, 0}, {0, 12.9, 12}, {10, -2.7, 8}, {5, 0, 5}, {2147483000, 1e12, 2147483647}};
  std::vector<int> shown;
  GameHooks::scoreField = [&](int total) { shown.push_back(total); };
  for (const Case& c : cases) {
    Logic::SCOREREAL = c.start;
    Logic::score(c.add);
    EXPECT_EQ(Logic::SCOREREAL, c.total) << c.start << " + " << c.add;
    // The row 5 + 0 passes only if the field is refreshed even when nothing was added, since the
    // last total shown before it was 8.
    EXPECT_EQ(shown.back(), c.total);
  }
}

TEST_F(LogicTest, BoundsFollowTheCollisionLayerAndVanishWithoutOne) {
  Logic::SetBounds();
  EXPECT_TRUE(std::isinf(Logic::bound_minX) && Logic::bound_minX < 0);
  // Y grows downward, so `bound_minY` is the lower edge and its open value is plus infinity.
  EXPECT_TRUE(std::isinf(Logic::bound_minY) && Logic::bound_minY > 0);
  Put(-2, 3, ground);
  Put(10, 7, ground);
  Logic::SetBounds();
  // The two cells span columns -2 to 10 and rows 3 to 7. The sides and the bottom lie half a cell
  // inside the outer edges, at -24, 168 and 120, while the top is fifteen cells above the highest
  // cell, at -192.
  EXPECT_EQ(Logic::bound_minX, -2 * 16 + 8);
  EXPECT_EQ(Logic::bound_maxX, 11 * 16 - 8);
  EXPECT_EQ(Logic::bound_minY, 8 * 16 - 8);
  EXPECT_EQ(Logic::bound_maxY, (3 - 15) * 16);
}

TEST_F(LogicTest, AnEmptyCollisionLayerLetsThePlayerLive) {
  Logic::SetLogic();
  LogicBodys::CreatePlayer(false, true, true);
  Fzx::Init();
  ASSERT_TRUE(Logic::PLAYER);
  const BodyPtr first = Logic::PLAYER;
  // With no cells the bounds are infinite, so ten seconds of falling must not count as leaving the
  // level.
  for (int i = 0; i < 600; ++i) Logic::Frame();
  EXPECT_EQ(Logic::PLAYER, first);
  EXPECT_GT(first->health, 0);
  EXPECT_GT(first->y, 1000);  // falls freely
}

TEST_F(LogicTest, WinPaysTheScoreAndTheSeasonBonusOnce) {
  struct Case {
    std::string type;
    int coins, wins;
  };
  // Each total is the 1000 coins owned, the level's 120 and a bonus by type: 500 for "season",
  // 1000 for "generator", none for the others. Only the two types with a bonus count a win.
  const Case cases[] = {
      {"season", 1620, 1}, {"mymap", 1120, 0}, {"generator", 2120, 1}, {"something", 1120, 0}};
  for (const Case& c : cases) {
    Logic::SetLogic();
    Season(c.type);
    PlayerData::SCORE = 1000;
    PlayerData::INGAME_WINS = 0;
    Logic::SCOREREAL = 120;
    BodyPtr enemy = LogicBodys::CreateBody("grunt", 0, 0);
    BodyPtr civ = LogicBodys::CreateBody("goose", 0, 0);
    int screens = 0;
    GameHooks::winScreen = [&] { ++screens; };
    Logic::Win();
    Logic::Win();  // a second win tile, a trigger, the developer key: nothing more
    EXPECT_EQ(PlayerData::SCORE, c.coins) << c.type;
    EXPECT_EQ(PlayerData::INGAME_WINS, c.wins) << c.type;
    EXPECT_FALSE(Logic::active);
    // Winning kills the enemies still standing but spares civilians.
    EXPECT_EQ(enemy->health, 0);
    EXPECT_GT(civ->health, 0);
    EXPECT_EQ(LogicPopUp::Pending(), 1);
    // The style letter is part of the text that sets the duration, so it is wrapped here in the
    // same way; the extra 50 carries the clock just past the end.
    RunClock(LogicPopUp::Duration("W" + Lang::GS("game.win") + "W") + 50);
    EXPECT_EQ(screens, 1) << c.type;
    // Closing a window sets `active` again, but the once-a-second rules stay off.
    Logic::active = true;
    Logic::GAME_KILLEMALL = true;
    // The rules do nothing without a player, so one is needed for this check to mean anything.
    Logic::PLAYER = civ;
    for (int i = 0; i < 120; ++i) Logic::RegFrame();
    EXPECT_EQ(PlayerData::SCORE, c.coins) << c.type;
    Logic::PLAYER = nullptr;
  }
}

TEST_F(LogicTest, OnceASecondRules) {
  Season("season");
  Logic::SetLogic();
  Logic::GAME_TIMER = true;
  Logic::WINTIME = 30;
  for (int i = 0; i < 5; ++i) Logic::RegFrame();
  EXPECT_EQ(Logic::WINTIME_CURRENT, 0);  // without a player nothing advances
  LogicBodys::CreatePlayer(false, true, true);
  // One run short of the 30 needed, so the death below interrupts an almost finished count.
  for (int i = 0; i < 29; ++i) Logic::RegFrame();
  EXPECT_FALSE(Logic::won);
  // A death while the level is active starts the count again, and costs a tenth of the price.
  Logic::SCOREREAL = 50;
  LogicBodys::DeletePlayer(true);
  EXPECT_EQ(Logic::WINTIME_CURRENT, 0);
  EXPECT_EQ(Logic::SCOREREAL, 50 - 8);  // the first player is the second hero, priced 80
  LogicBodys::CreatePlayer();
  for (int i = 0; i < 29; ++i) Logic::RegFrame();
  EXPECT_FALSE(Logic::won);
  Logic::RegFrame();
  EXPECT_TRUE(Logic::won);
  // 42 is what the death left and 500 is the season bonus; the other 300 is paid here, where the
  // level is timed.
  EXPECT_EQ(Logic::SCOREREAL, 42 + 300 + 500);

  // Kill all: the first run after a pass that counted no enemy.
  Logic::SetLogic();
  Logic::GAME_KILLEMALL = true;
  LogicBodys::CreatePlayer(false, true, true);
  // The enemy count is set by hand, so the rule can be tested without enemies on the map.
  LogicBodys::LAST_E = 2;
  Logic::RegFrame();
  EXPECT_FALSE(Logic::won);
  LogicBodys::LAST_E = 0;
  Logic::RegFrame();
  EXPECT_TRUE(Logic::won);
}

TEST_F(LogicTest, TheFrameCountsRunsTheRulesEverySixtiethFrameAndStepsLast) {
  Floor(0, 10, 10);
  Logic::SetLogic();
  Fzx::Init();
  std::vector<std::string> order;
  GameHooks::soundFrame = [&] { order.push_back("sound"); };
  GameHooks::triggersFrame = [&] { order.push_back("triggers"); };
  // The flag serves as a probe: the once-a-second rules clear it, so it shows the frame in which
  // they ran.
  LogicBodys::WarningOther = true;
  for (int i = 0; i < 59; ++i) Logic::Frame();
  EXPECT_TRUE(LogicBodys::WarningOther);
  Logic::Frame();
  EXPECT_FALSE(LogicBodys::WarningOther);
  EXPECT_EQ(Logic::TIME, 60);
  // Two hooks in each of 60 frames.
  EXPECT_EQ(order.size(), 120u);
  EXPECT_EQ(order[0], "sound");
  EXPECT_EQ(order[1], "triggers");
  // Every frame draws one shared number.
  test::ScriptedRandom r({0.25});
  Logic::Frame();
  EXPECT_EQ(Logic::seed, 0.25);
}

TEST_F(LogicTest, BlowMakesSparksAndBurnsWhatIsInRange) {
  Floor(0, 10, 10);
  Logic::SetLogic();
  Fzx::Init();
  BodyPtr near = Make(40, 150), far = Make(140, 150);
  Fzx::CreateBody(near);
  Fzx::CreateBody(far);
  struct Case {
    double power;
    int sparks, health, fire;
  };
  // The rows hit the same body in turn, so health and fire add up: 100 - 55 - 0 - 10 = 35. Each
  // blow adds 240 of fire, even one of power 0, while sparks follow the power alone.
  const Case cases[] = {{55, 6, 100 - 55, 240}, {0, 0, 100 - 55, 480}, {10, 1, 100 - 65, 720}};
  for (const Case& c : cases) {
    int sparks = 0;
    GameHooks::blowSpark = [&](double, double, double) { ++sparks; };
    Logic::Blow(40, 140, c.power, 20);
    EXPECT_EQ(sparks, c.sparks) << c.power;
    EXPECT_EQ(near->health, c.health) << c.power;
    EXPECT_EQ(near->body_in_fire, c.fire) << c.power;
  }
  EXPECT_EQ(far->health, 100);
  EXPECT_EQ(far->body_in_fire, 0);
}

TEST_F(LogicTest, AnnouncementLinesHideEachOtherButKeepTheirTime) {
  std::vector<std::string> log;
  std::vector<int> ids;
  GameHooks::showLine = [&](int id, const std::string& t) {
    ids.push_back(id);
    log.push_back("show " + t);
  };
  GameHooks::hideLine = [&](int id) { log.push_back("hide " + std::to_string(id)); };
  int done = 0;
  LogicPopUp::AddPopUp(
      "youdead0", [&] { ++done; }, "D");
  RunClock(200);
  LogicPopUp::AddPopUp("ragebody", {}, "F");
  // Show the first, hide the first, show the second.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "show D" + Lang::GS("youdead0") + "D");
  EXPECT_EQ(log[1], "hide " + std::to_string(ids[0]));
  const double first = LogicPopUp::Duration("D" + Lang::GS("youdead0") + "D");
  // Together with the 200 already run, this stops 50 before the first line's end; the next 100
  // crosses it.
  RunClock(first - 200 - 50);
  EXPECT_EQ(done, 0);
  RunClock(100);
  EXPECT_EQ(done, 1);  // the hidden line still ends on time
  EXPECT_EQ(LogicPopUp::Pending(), 1);

  // The end of a level cancels what is pending.
  LogicPopUp::AddPopUp(
      "youdead1", [&] { ++done; }, "D");
  LogicPopUp::Cancel();
  RunClock(5000);
  // A cancelled line never runs its callback, so the count stays where the first line left it.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(LogicPopUp::Pending(), 0);
}

TEST_F(LogicTest, StopLevelLetsGoOfPhysicsAndClips) {
  Floor(0, 10, 10);
  Logic::SetLogic();
  Fzx::Init();
  LogicBodys::CreatePlayer(false, true, true);
  BodyPtr b = Make(40, 100);
  Fzx::CreateBody(b);
  Logic::Frame();
  // Without a physics body here, the null check after `StopLevel` would prove nothing.
  ASSERT_NE(Logic::PLAYER->fzx, nullptr);
  Logic::StopLevel();
  EXPECT_FALSE(Fzx::Exists());
  // The test still holds the body, so what must go is its link to the freed physics, not the body
  // itself.
  EXPECT_EQ(b->fzx, nullptr);
  EXPECT_EQ(Logic::PLAYER->fzx, nullptr);
  EXPECT_EQ(world::Map::GetMapBit(0, 10, 3)->fBody, nullptr);
}

TEST_F(LogicTest, ALevelPlaysTheSameTwiceFromOneSeed) {
  world::BitPtr crate = Tile("box-crate", true);
  crate->fallingblock = true;
  crate->hardness = 3;
  world::test::Publish({ground, ladder, hit, crate});
  Floor(0, 40, 12);
  for (int y = 6; y < 12; ++y) Put(10, y, ladder);
  Put(20, 11, hit);
  for (int y = 2; y < 6; ++y) Put(30, y, crate);
  world::MapSettings::POINT_PLAYER = {40, 100};
  world::Map::fzx_destroy = Fzx::RemoveMb;
  world::Map::fallblock = [](const world::MapBitPtr& c) { LogicBodys::MakeFallingBlock(c); };
  Callbacks::BodyHitBit = [](const BodyPtr& b, const world::MapBitPtr&) { b->health -= 1; };
  auto run = [&] {
    std::vector<std::string> trace;
    // Created inside the run, so both runs draw the same numbers from the start.
    std::mt19937 gen(11);
    shell::SetRndSource([&] { return std::uniform_real_distribution<double>(0, 1)(gen); });
    PlayerData::GAME_currentBody = "solder";
    Logic::SetLogic();
    LogicBodys::CreatePlayer(false, true, true);
    for (int i = 0; i < 12; ++i) LogicBodys::CreateBody(i % 3 ? "grunt" : "goose", 30 + i * 50, 120);
    Fzx::Init();
    for (int frame = 0; frame < 300; ++frame) {
      // Takes the lowest of the four stacked crates away, so those above lose their support and
      // fall in the middle of the run.
      if (frame == 100) world::Map::SwitchMapBit(world::Map::GetMapBit(30, 5, 3), nullptr);
      Logic::Frame();
      if (frame % 25 == 0)
        for (const BodyPtr& b : Logic::BODYS) {
          char line[160];
          std::snprintf(line, sizeof line, "%d %s %.6f %.6f %d", frame, b->name.c_str(), b->x, b->y,
                        b->health);
          trace.push_back(line);
        }
    }
    Logic::StopLevel();
    // The source refers to the local generator, so it must be removed before the lambda returns.
    shell::SetRndSource(nullptr);
    return trace;
  };
  const auto first = run();
  const auto second = run();
  EXPECT_EQ(first, second);
  // Guards against two equal but nearly empty traces: twelve samples of the twelve created bodies
  // alone would make 144 lines.
  EXPECT_GT(first.size(), 100u);
}

}  // namespace
}  // namespace game
