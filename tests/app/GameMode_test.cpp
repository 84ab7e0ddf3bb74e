// A level played through the headless driver without the menus: shipped episodes and own maps,
// each followed through the bodies' trace lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameDriver.h"

namespace {

using gamedriver::GameDriver;
using gamedriver::Result;
using gamedriver::Traced;
namespace fs = std::filesystem;

TEST_F(GameDriver, AnUnknownSeasonOrEpisodeOrABadLevelOptionExitsWith2) {
  struct Case {
    std::string args, says;
  } cases[] = {
      {"--game nosuch 1", "the seasons are: "},
      {"--game herocon 99", "its episodes are 1 to "},
      {"--game herocon 0", "has no episode 0"},
      {"--game MyMaps 1", "the seasons are: "},  // no own map yet
      {"--game herocon one", "--game is a season's name and an episode number"},
      {"--world snow --frames 5", "go with --random"},
      {"--random 3 --game herocon 1", "give one of them"},
      {"--random -1", "--random is a seed"},
      {"--game herocon 1 --trace-bodies 0", "--trace-bodies is a number"},
      {"--weapon rifle", "--weapon goes with --game or --random"},
      {"--trace-effects", "--trace-effects goes with --game or --random"},
  };
  for (const Case& c : cases) {
    Result r = Run(c.args + " --frames 30");
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_EQ(r.out.find("[GAME RUN"), std::string::npos) << c.args;
  }
  Result r = Run("--game nosuch 1 --frames 30");
  EXPECT_NE(r.err.find("herocon"), std::string::npos) << r.err;
}

TEST_F(GameDriver, OneScriptTwiceGivesTheSameTrace) {
  const std::string script = Script(
      "60 key-down 68\n100 key-down 32\n110 key-up 32\n130 key-down 70\n190 key-up 70\n200 key-up 68\n"
      "210 key-down 65\n250 key-up 65\n");
  for (const std::string level : {"--game herocon 2", "--random 5 --world snow --size 3 --difficulty 4"}) {
    const std::string args = level + " --seed 9 --frames 280 --trace-bodies 20 --script '" + script + "'";
    // Both runs start from a fresh user folder: the first start's profile, with its key made
    // from the clock, is saved without touching the run's draws.
    fs::remove_all(Path("a"));
    fs::remove_all(Path("b"));
    Result a = Run(args, "a"), b = Run(args, "b");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    EXPECT_GT(Players(a.out).size(), 8u) << level;
    EXPECT_GT(Bodies(a.out).size(), Players(a.out).size()) << level;
    EXPECT_EQ(a.out, b.out) << level;
  }
}

// Every kind of thinking body on one small level: walker, civilian, goose, hostile chicken,
// turret, rotor, fly mine, elevator and rail saw on marker tracks, piston, blade, the manned
// turret and a friendly hoverbike. Their trace lines (position, pad, facing, health, iq and
// fn_timer) are the same in two runs of one script and seed, and equal to the lines kept beside
// the tests. Set BLAST_UPDATE_GOLDEN=1 to write them anew after an intended change.
TEST_F(GameDriver, ThinkingBodiesTraceTheSameTwiceAndAsKept) {
  OwnMapFrom("behaviours");
  const std::string script = Script(
      "60 key-down 68\n200 key-up 68\n210 key-down 70\n260 key-up 70\n300 key-down 65\n420 key-up 65\n");
  // A profile of our own: one made at a first start has a key from the clock, and the number of
  // draws its encoding takes, so the whole run's chance, depends on that key.
  for (const char* file : {"md5.dat", "reserv.dat"})
    fs::copy_file(std::string(BLAST_TEST_DIR) + "/app/fixtures/profile/" + file,
                  Path("docs/tamsu/Blastmire/") + file);
  // A wide screen, so that the live zone holds the whole level.
  const std::string args =
      "--game MyMaps 1 --resolution 4000x720 --seed 3 --frames 600 --trace-bodies 10 --script '" + script +
      "'";
  fs::copy(Path("docs"), Path("a"), fs::copy_options::recursive);
  fs::copy(Path("docs"), Path("b"), fs::copy_options::recursive);
  Result a = Run(args, "a"), b = Run(args, "b");
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  auto lines = [](const std::string& out) {
    std::string kept;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
      if (line.starts_with("[BODY ") || line.starts_with("[PLAYER ")) kept += line + "\n";
    return kept;
  };
  const std::string trace = lines(a.out);
  EXPECT_EQ(trace, lines(b.out));
  // Thinking bodies carry their pad: "[BODY frame name x y vx vy health UDLRJF facing iq fn_timer]".
  std::set<std::string> thinking;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    std::istringstream w(line);
    std::vector<std::string> words;
    for (std::string word; w >> word;) words.push_back(word);
    if (words.size() == 12 && words[8].size() == 6) thinking.insert(words[2]);
  }
  for (const char* name : {"fido", "civ1", "goose", "evilchiken", "t01", "roto01", "flymine01", "elevator01",
                           "railsaw", "hitspike", "radioturrel", "hoverfriend", "saw01"})
    EXPECT_TRUE(thinking.count(name)) << name;
  const std::string golden = std::string(BLAST_TEST_DIR) + "/app/golden/behaviours-trace.txt";
  if (std::getenv("BLAST_UPDATE_GOLDEN")) {
    fs::create_directories(std::string(BLAST_TEST_DIR) + "/app/golden");
    std::ofstream(golden, std::ios::binary) << trace;
    return;
  }
  std::optional<std::string> kept = engine::ReadFile(golden);
  ASSERT_TRUE(kept) << golden;
  EXPECT_EQ(trace, *kept);
}

TEST_F(GameDriver, TheWallsHoldThePlayerOnTheGround) {
  std::vector<std::pair<int, int>> ground;
  for (int x = 0; x < 8; ++x) ground.push_back({x, 0});
  OwnMap("walled", 40, -10, ground);
  Result r =
      Run("--game MyMaps 1 --frames 240 --trace-bodies 10 --script '" + Script("60 key-down 68\n") + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto players = Players(r.out);
  ASSERT_FALSE(players.empty()) << r.out;
  for (const Traced& p : players) {
    EXPECT_LE(p.x, 8 * 16 - 8) << p.frame;  // the right wall
    EXPECT_EQ(p.name, players.front().name);
  }
  EXPECT_NEAR(players.back().x, 8 * 16 - 8, 1);
  EXPECT_LT(players.back().y, 0);  // standing on the ground
}

TEST_F(GameDriver, BelowTheKillLineThePlayerDiesAndTheNextHeroComes) {
  // Ground at both ends, the landing over the pit between.
  std::vector<std::pair<int, int>> ground;
  for (int x : {0, 1, 2, 20, 21, 22}) ground.push_back({x, 0});
  OwnMap("pit", 160, -10, ground);
  Result r = Run("--game MyMaps 1 --frames 600 --trace-bodies 5");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto players = Players(r.out);
  ASSERT_FALSE(players.empty()) << r.out;
  std::vector<std::string> heroes;
  for (const Traced& p : players) {
    EXPECT_LE(p.y, 2 * 16 - 8 + 10) << p.frame;  // never far below the kill line
    if (heroes.empty() || heroes.back() != p.name) heroes.push_back(p.name);
  }
  ASSERT_GE(heroes.size(), 2u) << r.out;
  EXPECT_NE(heroes[0], heroes[1]);  // the next hero of the team, by the default setting
}

TEST_F(GameDriver, AHoverbikeIsBoardedAndLeft) {
  OwnMapFrom("hoverbike");
  Result r = Run("--game MyMaps 1 --frames 240 --trace-bodies 10 --script '" +
                 Script("60 key-down 87\n70 key-up 87\n150 key-down 69\n152 key-up 69\n") + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> players;
  for (const Traced& p : Players(r.out))
    if (players.empty() || players.back() != p.name) players.push_back(p.name);
  ASSERT_EQ(players.size(), 3u) << r.out;
  EXPECT_EQ(players[1], "hoveruno");
  EXPECT_NE(players[2], "hoveruno");
  bool left = false;  // the bike stays behind
  for (const Traced& b : Bodies(r.out)) left = left || (!b.player && b.name == "hoveruno" && b.frame > 160);
  EXPECT_TRUE(left);
}

TEST_F(GameDriver, TwoWinTilesTouchedAtOnceWinOnce) {
  // The player lands on the seam of two win tiles: both report their hit in the same step.
  std::vector<std::pair<int, int>> ground;
  for (int x = 0; x < 10; ++x) ground.push_back({x, 0});
  OwnMap("wins", 48, -10, ground, "", {{2, -1}, {3, -1}});
  Result r = Run("--game MyMaps 1 --frames 200");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  size_t wins = 0;
  for (size_t at = r.out.find("[INGAME TIME "); at != std::string::npos;
       at = r.out.find("[INGAME TIME ", at + 1))
    ++wins;
  EXPECT_EQ(wins, 1u) << r.out;
}

TEST_F(GameDriver, ALevelWithoutACollisionLayerPlays600FramesWithoutDying) {
  OwnMapFrom("empty");
  Result r = Run("--game MyMaps 1 --frames 600 --trace-bodies 30");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto players = Players(r.out);
  ASSERT_GE(players.size(), 19u) << r.out;
  for (const Traced& p : players) {
    EXPECT_EQ(p.name, players.front().name) << p.frame;
    EXPECT_EQ(p.health, players.front().health) << p.frame;
    EXPECT_TRUE(std::isfinite(p.y));
  }
  EXPECT_GT(players.back().y, players.front().y);  // it falls, with nothing to stop it
  EXPECT_EQ(r.out.find("youdead"), std::string::npos);
}

}  // namespace
