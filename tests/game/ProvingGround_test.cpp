// The proving ground, the first season's ninth episode, started from its files as the game mode
// starts it: every boss kind is there with its art and runs its behaviour on its track.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "LevelFixture.h"
#include "engine/Files.h"
#include "game/ai/BossDo.h"
#include "game/mode/AsGame.h"
#include "game/stage/StGame.h"
#include "shell/GMS.h"
#include "shell/Main.h"
#include "shell/iSeason.h"
#include "support/TempFolder.h"

namespace game {
namespace {

class ProvingGround : public test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    AsGame::Reset();
    StGame::Reset();
    ::GMS::Reset();
    ::GMS::screenX = 1280;
    ::GMS::screenY = 720;
    ::GMS::GAME_SCALE = 2;
    engine::SetDocumentsFolder(home.Path());
    Main::STAGE = engine::Get().stage;
    SeasonInformer::ReadAllSeaonst();
  }
  void TearDown() override {
    AsGame::StopGame();
    engine::SetDocumentsFolder("");
    AsGame::Reset();
    StGame::Reset();
    ::GMS::Reset();
    Main::STAGE.reset();
    LevelTest::TearDown();
  }
  static BodyPtr Named(const std::string& name) {
    for (const BodyPtr& b : Logic::BODYS)
      if (b->name == name) return b;
    return nullptr;
  }
  testsupport::TempFolder home;
};

TEST_F(ProvingGround, EveryBossRunsOnItsTrack) {
  ::GMS::GAME_MODE = "quick";
  SeasonInformer::currentSeason = SeasonInformer::GetSeason("herocon");
  ASSERT_TRUE(SeasonInformer::currentSeason);
  AsGame::RunGameMain("herocon", 9);
  bool playing = false;
  for (int i = 0; i < 600 && !playing; ++i) {
    engine::Get().RunFrame();
    playing = AsGame::Running() && Logic::TIME > 0;
  }
  ASSERT_TRUE(playing);
  ASSERT_TRUE(Logic::PLAYER);
  EXPECT_EQ(Logic::PLAYER->name, "pixshtein") << "the range presets its team";

  // Every boss kind, the hook bodies and the turrets with special guns stand in the range.
  std::set<int> bossKinds;
  for (const BodyPtr& b : Logic::BODYS)
    if (b->boss) bossKinds.insert(b->iq);
  EXPECT_EQ(bossKinds, (std::set<int>{1000, 2000, 3000, 3050, 4000, 5000, 6000}));
  for (const char* name :
       {"redbarr", "gastank",   "gascan",        "civ1",       "anon",       "knight",   "lepro",
        "hugo",    "kamikaze",  "t03nikolafake", "tsmart",     "tair",       "trailgun", "travio",
        "tsalut",  "ttechfire", "railsaw",       "elevator01", "elevator02", "hitspike", "saw01"})
    EXPECT_TRUE(Named(name)) << name;

  const BodyPtr train = Named("juntrain"), patrol = Named("junontrail"), heli = Named("eviliccheliboss"),
                repli = Named("repli01");
  ASSERT_TRUE(train && patrol && heli && repli);
  ASSERT_TRUE(heli->static_additional->killzone);
  const Rectangle kz = *heli->static_additional->killzone;
  EXPECT_NEAR(kz.x + kz.width / 2, 0, 1e-9) << "the rotor's rectangle is symmetric: it is never mirrored";
  EXPECT_FALSE(Fzx::IsKinematic(heli->fzx)) << "gravity acts on the helicopter, as its hover needs";
  EXPECT_GT(patrol->width, 16) << "sizes come from the art";

  // The bosses think (the behaviour choice hands a hostile boss to its behaviour).
  GameHooks::behaviour = [](const BodyPtr& body) {
    if (body->boss && body->team > TEAM_NEUTRAL) BossDo{*body};
  };
  const double trainStart = train->x, heliHover = heli->y - 12;
  std::set<int> trainFacings, patrolFacings;
  double trainMin = train->x, trainMax = train->x, patrolMin = patrol->x, patrolMax = patrol->x;
  // Every zombie that stood in the range at some frame. The one placed among the monsters walks
  // to the player and, by its chance of play, may fall to the team before the run ends: it is
  // counted all the same, as it was there.
  std::map<BodyPtr, double> zombies;  // and where each first stood
  auto noteZombies = [&zombies] {
    for (const BodyPtr& b : Logic::BODYS)
      if (b->name == "nudezombie") zombies.emplace(b, b->x);
  };
  noteZombies();
  for (int i = 0; i < 1200 && Logic::PLAYER; ++i) {
    Logic::PLAYER->health = 1000;
    engine::Get().RunFrame();
    noteZombies();
    trainFacings.insert(train->frame_scale);
    patrolFacings.insert(patrol->frame_scale);
    trainMin = std::min(trainMin, train->x);
    trainMax = std::max(trainMax, train->x);
    patrolMin = std::min(patrolMin, patrol->x);
    patrolMax = std::max(patrolMax, patrol->x);
  }
  EXPECT_EQ(trainFacings.size(), 2u) << "the train turned at the end of its rails";
  EXPECT_GE(trainMin, 172 * 16 - 1);
  EXPECT_LE(trainMax, 193 * 16 + 1);
  EXPECT_NE(train->x, trainStart);
  EXPECT_EQ(patrolFacings.size(), 2u);
  EXPECT_GE(patrolMin, 196 * 16 - 1);
  EXPECT_LE(patrolMax, 211 * 16 + 1);
  EXPECT_LT(std::fabs(heli->y - heliHover), 24) << "the helicopter holds its height";
  for (const BodyPtr& b : Logic::BODYS) EXPECT_TRUE(std::isfinite(b->x) && std::isfinite(b->y)) << b->name;
  // Two placed and the replicator's first copy, made where the one standing on it stood; after it
  // the replicator is no longer live and, standing on the ground far from the player, rests
  // outside the live zone.
  EXPECT_EQ(zombies.size(), 3u);
  int onTheReplicator = 0;
  for (const auto& [zombie, firstX] : zombies)
    onTheReplicator += std::fabs(firstX - repli->x) < repli->width / 2;
  EXPECT_EQ(onTheReplicator, 2) << "the one placed on it and its copy";
  EXPECT_FALSE(repli->live);
}

}  // namespace
}  // namespace game
