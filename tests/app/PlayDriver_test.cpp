// The player's controls, guns, effects and sounds through the headless driver: scripted keys and
// controller controls on small fixture maps, read back from the bodies', effects' and sounds'
// trace lines. Script frames run about 24 frames ahead of the level's own frame count (the start
// chain), so each check finds its moment in the trace instead of naming a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameDriver.h"

namespace {

using gamedriver::GameDriver;
using gamedriver::Result;
using gamedriver::Traced;
namespace fs = std::filesystem;

constexpr double kG = 980;         // the fixtures' gravity 9.8, in pixels per second squared
constexpr double kGround = -6.95;  // a soldier's centre standing on the fixtures' floor (y 0)

class PlayDriver : public GameDriver {
 protected:
  // One own map played by `heroes`, every frame traced.
  Result Play(const std::string& fixture, const std::string& heroes, const std::string& script, int frames,
              const std::string& more = "") {
    if (!fs::exists(Path("docs/tamsu/Blastmire/MyMaps/" + fixture + ".xml"))) OwnMapFrom(fixture, heroes);
    return Run("--game MyMaps 1 --trace-bodies 1 --frames " + std::to_string(frames) + " " + more +
               " --script '" + Script(script) + "'");
  }
  // The player's lines, with ASSERT-friendly failure text.
  static std::vector<Traced> Steps(const Result& r) {
    std::vector<Traced> p = Players(r.out);
    EXPECT_GT(p.size(), 10u) << r.err << r.out;
    return p;
  }
  static bool Jumped(const std::vector<Traced>& p) {
    return std::any_of(p.begin(), p.end(), [](const Traced& t) { return t.vy < -300; });
  }
};

TEST_F(PlayDriver, HeldRightTheSoldierReaches120PixelsASecondAfter20Frames) {
  Result r = Play("moves", "solder,solder", "40 key-down 68\n", 120);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto p = Steps(r);
  size_t first = 0;  // the first frame that moved
  while (first + 1 < p.size() && p[first + 1].x == p[first].x) ++first;
  ASSERT_LT(first + 45, p.size()) << r.out;
  EXPECT_LT(p[first + 5].x - p[first + 4].x, 1.5) << "the ramp";
  for (size_t i = first + 21; i < first + 45; ++i)
    EXPECT_NEAR(p[i].x - p[i - 1].x, 2.0, 0.011) << "frame " << p[i].frame;  // 120 px/s is 2 px a frame
}

TEST_F(PlayDriver, AJumpLeavesAt320PixelsASecondAndRisesAboutThreeCells) {
  Result r = Play("moves", "solder,solder", "40 key-down 32\n41 key-up 32\n", 140);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto p = Steps(r);
  auto off = std::find_if(p.begin(), p.end(), [](const Traced& t) { return t.vy < 0 && t.vy < -100; });
  ASSERT_NE(off, p.end()) << r.out;
  EXPECT_NEAR(off->vy, -320 + kG / 60, 0.01) << "the step's gravity already taken";
  double top = 0;
  for (const Traced& t : p) top = std::min(top, t.y);
  EXPECT_NEAR(kGround - top, 52, 4);
  EXPECT_NEAR(p.back().y, kGround, 0.5) << "back on the floor";
}

// Running into the high wall, a jump clings to it (held at -g/60: neither falling nor sliding);
// a second jump from the wall pushes off it.
TEST_F(PlayDriver, AgainstTheWallAJumpClingsAndTheNextPushesOff) {
  Result r = Play("moves", "solder,solder",
                  "40 key-down 68\n240 key-down 32\n241 key-up 32\n275 key-down 32\n276 key-up 32\n", 320);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto p = Steps(r);
  const double wall = 480 - 2.5;  // the wall's face less half the soldier's width, about
  size_t clinging = 0, longest = 0;
  int pushedAt = -1;
  for (size_t i = 1; i < p.size(); ++i) {
    const bool held = p[i].x > wall && p[i].y < kGround - 2 && std::fabs(p[i].y - p[i - 1].y) < 0.01;
    clinging = held ? clinging + 1 : 0;
    longest = std::max(longest, clinging);
    if (longest >= 10 && pushedAt < 0 && p[i].vx < 0 && p[i].vy < -300) pushedAt = p[i].frame;
  }
  EXPECT_GE(longest, 10u) << r.out;
  EXPECT_GT(pushedAt, 0) << "no wall jump after the cling\n" << r.out;
}

TEST_F(PlayDriver, UpOnTheLadderClimbsTwoPixelsAFrame) {
  Result r = Play("moves", "solder,solder", "40 key-down 65\n40 key-down 87\n90 key-up 65\n", 160);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto p = Steps(r);
  int climbing = 0;
  for (size_t i = 1; i < p.size(); ++i)
    if (p[i].x > 64 && p[i].x < 84 && std::fabs(p[i].y - p[i - 1].y + 2) < 0.01) ++climbing;
  EXPECT_GE(climbing, 30) << r.out;
  EXPECT_LT(p.back().y, -90) << "near the ladder's top";
}

// The jet pack, charged on the ground, carries a held jump for 50 frames (2 of its 100 a frame):
// each of them takes g/80 off the fall, so the velocity grows by g/60 - g/80 a frame.
TEST_F(PlayDriver, TheJetPackCarriesAHeldJumpFor50Frames) {
  Result r = Play("moves", "nerd", "170 key-down 32\n", 300);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto p = Steps(r);
  int carried = 0, falling = 0;
  for (size_t i = 1; i < p.size(); ++i) {
    if (p[i].y > kGround - 4) continue;
    const double dv = p[i].vy - p[i - 1].vy;
    if (std::fabs(dv - (kG / 60 - kG / 80)) < 0.02) ++carried;
    if (std::fabs(dv - kG / 60) < 0.02) ++falling;
  }
  EXPECT_EQ(carried, 50) << r.out;
  EXPECT_GT(falling, 10) << "then it falls";
}

// The pad's controls go through the profile's pad list: A (BUTTON_5) jumps, also on a pad that
// was there before the game listened; a stick bound to right and left presses above 0.5 only,
// and turning it releases the other direction first; a controller connected after the first is
// never used.
TEST_F(PlayDriver, ThePadJumpsAndWalksThroughItsBindingsAndOnlyTheFirstControllerCounts) {
  EditProfile("button_18,button_19", "axis_0_neg,axis_0_pos");
  struct Case {
    const char* name;
    std::string script;
    bool jumps;
    int walks;  // +1 right, -1 right then left, 0 not at all
  } cases[] = {
      {"button 5", "20 controller-added pad\n40 control BUTTON_5 1\n41 control BUTTON_5 0\n", true, 0},
      {"a pad before the start", "0 controller-added pad\n40 control BUTTON_5 1\n", true, 0},
      {"a second pad", "20 controller-added one\n30 controller-added two\n40 control BUTTON_5 1\n", false, 0},
      {"axis at 0.5", "0 controller-added pad\n40 control AXIS_0 0.5\n", false, 0},
      {"axis at 0.51", "0 controller-added pad\n40 control AXIS_0 0.51\n", false, 1},
      {"axis turned", "0 controller-added pad\n40 control AXIS_0 0.8\n80 control AXIS_0 -0.8\n", false, -1},
      {"no pad", "40 key-down 32\n41 key-up 32\n", true, 0},
  };
  for (const Case& c : cases) {
    Result r = Play("moves", "solder,solder", c.script, 140);
    ASSERT_EQ(r.exitCode, 0) << c.name << "\n" << r.err;
    const auto p = Steps(r);
    ASSERT_FALSE(p.empty()) << c.name;
    EXPECT_EQ(Jumped(p), c.jumps) << c.name;
    double most = p.front().x;
    for (const Traced& t : p) most = std::max(most, t.x);
    const double start = p.front().x, end = p.back().x;
    if (c.walks == 0) {
      EXPECT_EQ(most, start) << c.name;
      continue;
    }
    EXPECT_GT(most, start + 40) << c.name;
    if (c.walks > 0) {
      EXPECT_EQ(end, most) << c.name;
    } else {
      EXPECT_LT(end, most - 40) << c.name << ": it turned back";
    }
  }
}

// Escape and the pad's pause button (Start, BUTTON_7) both ask for the pause window, whatever
// it then shows; another key does not.
TEST_F(PlayDriver, EscapeAndThePadsStartAskForThePauseWindow) {
  auto pauseLines = [&](const std::string& script) {
    Result r = Play("moves", "solder,solder", script, 80);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string lines;  // everything but the bodies' lines
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);)
      if (!line.starts_with("[PLAYER ") && !line.starts_with("[BODY ")) lines += line + "\n";
    return lines;
  };
  const std::string quiet = pauseLines("40 key-down 81\n41 key-up 81\n");
  const std::string escape = pauseLines("40 key-down 27\n41 key-up 27\n");
  const std::string start =
      pauseLines("20 controller-added pad\n40 control BUTTON_7 1\n41 control BUTTON_7 0\n");
  EXPECT_NE(escape, quiet);
  EXPECT_EQ(start, escape);
  EXPECT_EQ(Count(quiet, "openPause"), 0u);
}

// F9 full health, F2 a screenshot into dev/ of the user folder, F4 the win: only in debug mode,
// which needs the debugger build and a desktop system string.
TEST_F(PlayDriver, TheGamesDeveloperKeysWorkOnlyInDebugMode) {
  const std::string script =
      "40 key-down 120\n41 key-up 120\n50 key-down 113\n51 key-up 113\n60 key-down 115\n61 key-up 115\n";
  struct Case {
    std::string flags;
    bool debug;
  } cases[] = {
      {"", false}, {"--debugger", false}, {"--os 'Windows 7'", false}, {"--debugger --os 'Windows 7'", true}};
  for (const Case& c : cases) {
    fs::remove_all(Path("docs/tamsu/Blastmire/dev"));
    Result r = Play("moves", "solder,solder", script, 100, c.flags);
    ASSERT_EQ(r.exitCode, 0) << c.flags << "\n" << r.err;
    const auto p = Steps(r);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.back().health, c.debug ? 1073741823 : 500) << c.flags;
    for (const char* line : {"ACTION [maxhealth]", "ACTION [screenshoot]", "ACTION [win]", "[INGAME TIME "})
      EXPECT_EQ(Count(r.out, line), c.debug ? 1u : 0u) << c.flags << ": " << line;
    const std::string shots = Path("docs/tamsu/Blastmire/dev/SCREENS-QZ");
    size_t files = 0;
    if (fs::exists(shots))
      for (const auto& f : fs::directory_iterator(shots)) files += f.path().extension() == ".png";
    EXPECT_EQ(files, c.debug ? 1u : 0u) << c.flags;
  }
}

// In the menus F3 saves a screenshot, F2 renders each line of dev/strings.txt in both fonts and
// F5 reloads the sounds; only in debug mode, and every picture lands in dev/SCREENS-QZ/.
TEST_F(PlayDriver, TheMenusDeveloperKeysWriteOnlyIntoTheDevFolderInDebugMode) {
  const std::string script = Script(
      "100 key-down 114\n101 key-up 114\n110 key-down 113\n111 key-up 113\n130 key-down 116\n131 key-up "
      "116\n");
  for (const bool debug : {false, true}) {
    const std::string docs = debug ? "debug" : "plain";
    fs::create_directories(Path(docs + "/tamsu/Blastmire/dev"));
    std::ofstream(Path(docs + "/tamsu/Blastmire/dev/strings.txt"), std::ios::binary) << "hello?\r\nworld\r";
    Result r = Run(
        std::string(debug ? "--debugger --os 'Windows 7' " : "") + "--frames 160 --script '" + script + "'",
        docs);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* line : {"[screenshoot maker]", "[headline maker]", "[reload sound]"})
      EXPECT_EQ(Count(r.out, line), debug ? 1u : 0u) << docs << " " << line;
    std::vector<std::string> pictures;
    for (const auto& f : fs::recursive_directory_iterator(Path(docs)))
      if (f.path().extension() == ".png") {
        EXPECT_EQ(f.path().parent_path().string(), Path(docs + "/tamsu/Blastmire/dev/SCREENS-QZ"))
            << f.path();
        pictures.push_back(f.path().filename().string());
      }
    std::sort(pictures.begin(), pictures.end());
    if (!debug) {
      EXPECT_TRUE(pictures.empty());
      continue;
    }
    ASSERT_EQ(pictures.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(pictures.begin(), pictures.begin() + 2),
              (std::vector<std::string>{"hello.png", "hello_pixo.png"}));
    EXPECT_TRUE(pictures[2].starts_with("screen")) << pictures[2];
    EXPECT_EQ(pictures[3], "world.png");
    EXPECT_EQ(pictures[4], "world_pixo.png");
  }
}

// The soldier's rifle (power 40) on a crate of hardness 40: the first shot leaves it standing
// (40 is not above 40), the second breaks it with its death burst and crash; the shots after it
// kill the zombie behind (health 120) with its death effects and sound, and the level closed at
// the end counts the kill.
TEST_F(PlayDriver, TwoShotsBreakTheCrateAndThreeKillTheZombieWithTheirEffectsAndSounds) {
  Result r = Play("fight", "solder,solder", "40 key-down 70\n260 key-up 70\n270 quit\n", 280,
                  "--trace-effects --trace-sounds");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> stone, human;
  for (const std::string& s : Lines(r.out, "[SOUND ")) {
    if (s.find("/lofi/stone/") != std::string::npos) stone.push_back(s.substr(s.find("stone/") + 6, 4));
    if (s.find("/lofi/human/") != std::string::npos) human.push_back(s.substr(s.find("human/") + 6, 4));
  }
  EXPECT_EQ(stone, (std::vector<std::string>{"hit/", "hit/", "cras"})) << r.out;
  EXPECT_EQ(human, (std::vector<std::string>{"hit/", "hit/", "hit/", "cras"})) << r.out;
  EXPECT_EQ(Count(r.out, "[SOUND Sound/lofi/rifle/shoot/"), Count(r.out, " shoot_smg "));

  // The crate's hit bursts, one at each shot, and its death burst (16 x 16 / 16) with the second.
  std::vector<int> hits;
  int death = -1;
  for (const std::string& line : Lines(r.out, "[FX ")) {
    if (line.find(" BURST #CHP_brick ") == std::string::npos) continue;
    const int frame = std::stoi(line.substr(4));
    if (line.ends_with(" 16]"))
      death = frame;
    else
      hits.push_back(frame);
  }
  ASSERT_EQ(hits.size(), 2u) << r.out;
  EXPECT_EQ(death, hits[1]);

  // The zombie: three hits of 40, then its death bursts over its rectangle, and the level's end.
  std::vector<int> health;
  for (const Traced& b : Bodies(r.out))
    if (b.name == "nudezombie" && (health.empty() || health.back() != b.health)) health.push_back(b.health);
  EXPECT_EQ(health, (std::vector<int>{120, 80, 40, 0})) << r.out;
  EXPECT_EQ(Count(r.out, " BURST #FLSH_flesh-org "), 1u);
  EXPECT_NE(r.out.find("[GAME CLOSED RAGETIME IN SECS/KILLS: 0/1] [KILLS 1]"), std::string::npos) << r.out;
}

// An author's option: the player holds the named weapon from the start. The bazooka's rocket
// ends in an explosion (its sparks and the explosion sound); a name that no weapon has is said
// once and leaves the hero's rifle in hand.
TEST_F(PlayDriver, TheWeaponOptionPutsAWeaponInThePlayersHand) {
  Result bazooka =
      Play("fight", "solder", "40 key-down 70\n", 100, "--weapon bazooka --trace-effects --trace-sounds");
  ASSERT_EQ(bazooka.exitCode, 0) << bazooka.err;
  EXPECT_GT(Count(bazooka.out, " BURST #SPARK_ "), 0u) << bazooka.out;
  EXPECT_GT(Count(bazooka.out, "[SOUND Sound/lofi/rocket/shoot/"), 0u);
  EXPECT_EQ(Count(bazooka.out, "[SOUND Sound/lofi/rifle/"), 0u);
  Result none = Play("fight", "solder", "40 key-down 70\n", 100, "--weapon nosuch --trace-sounds");
  ASSERT_EQ(none.exitCode, 0) << none.err;
  EXPECT_EQ(Count(none.out, "[WEAPON nosuch DNE]"), 1u);
  EXPECT_GT(Count(none.out, "[SOUND Sound/lofi/rifle/shoot/"), 0u);
}

}  // namespace
