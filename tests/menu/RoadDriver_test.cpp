// The road into play through the headless driver, as a new player walks it: the language, the
// disclaimer, the main menu, the play menu, the season cards, an episode and its level; and the
// generator's "go!" with its generated level. Both roads lead back out through the pause window's
// "to menu", to the screen the game was started from. The real binary, its trace lines and
// screenshots checked at regions.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Picture.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

// Key codes of the default bindings: up, down, right, fire (the menu's Enter), Escape.
constexpr int kW = 87, kS = 83, kD = 68, kF = 70, kEscape = 27;

class RoadDriver : public ::testing::Test {
 protected:
  // One line of the script for each key pressed at frame `at` (down and up in that frame).
  struct Script {
    std::string text;
    void Key(int at, int code, int times = 1) {
      for (int i = 0; i < times; ++i)
        text += std::to_string(at) + " key-down " + std::to_string(code) + "\n" + std::to_string(at) +
                " key-up " + std::to_string(code) + "\n";
    }
    void Tap(int at, int x, int y) {
      const std::string p = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
      text += std::to_string(at) + " touch-began" + p + std::to_string(at + 1) + " touch-ended" + p;
    }
    void Shot(int at, const std::string& file) { text += std::to_string(at) + " screenshot " + file + "\n"; }
  };

  // A run of a new player (documents of its own) on a platform.
  std::string Run(const Script& script, int frames, const std::string& platform,
                  const std::string& extra = "") {
    std::string path = dir_.Dir() + "script.txt";
    std::ofstream(path) << script.text;
    std::string cmd = std::string("'") + BLAST_HEADLESS_BIN + "' --documents '" + dir_.Dir() + "docs-" +
                      platform + "' --resolution 1600x1000 --platform " + platform + " --frames " +
                      std::to_string(frames) + " --script '" + path + "' " + extra + " 2>&1";
    testsupport::CommandRun run = testsupport::RunCommand(cmd);
    EXPECT_EQ(run.code, 0) << run.out;
    return run.out;
  }
  static std::vector<std::string> Lines(const std::string& out, const std::string& prefix) {
    std::vector<std::string> found;
    size_t at = 0;
    while ((at = out.find(prefix, at)) != std::string::npos) {
      size_t end = out.find('\n', at);
      found.push_back(out.substr(at, end - at));
      at = end;
    }
    return found;
  }
  engine::Picture Load(const std::string& name) {
    engine::Picture picture;
    std::string error;
    EXPECT_TRUE(engine::LoadPng(dir_.Dir() + name, picture, &error)) << name << ": " << error;
    return picture;
  }
  // How many pixels of a region pass a test; the region is given on a 1280 x 700 window and
  // scaled to the picture's size.
  static int Count(const engine::Picture& p, int x0, int y0, int x1, int y1,
                   const std::function<bool(engine::Pixel)>& test) {
    const double sx = p.Width() / 1280.0, sy = p.Height() / 700.0;
    x0 = static_cast<int>(x0 * sx), x1 = static_cast<int>(x1 * sx);
    y0 = static_cast<int>(y0 * sy), y1 = static_cast<int>(y1 * sy);
    int n = 0;
    for (int y = y0; y < y1 && y < p.Height(); ++y)
      for (int x = x0; x < x1 && x < p.Width(); ++x) n += test(p.At(x, y));
    return n;
  }
  static bool Red(engine::Pixel p) {
    return p.r >= 0x90 && p.r <= 0xA8 && p.g >= 0x18 && p.g <= 0x1F && p.b == 0;
  }
  static bool Black(engine::Pixel p) { return p.r == 0 && p.g == 0 && p.b == 0; }
  static bool White(engine::Pixel p) { return p.r == 0xFF && p.g == 0xFF && p.b == 0xFF; }
  static bool Cream(engine::Pixel p) { return p.r == 0xFF && p.g == 0xED && p.b == 0xCB; }

  // The screens from the language to the season cards; returns the script's last frame used.
  // On the pc the window is 1280 x 700 (the driver's 1600 x 1000 desktop), a menu unit 700 / 120
  // pixels; the phone runs full screen.
  int ToSeasons(Script& s, bool byTouch) {
    s.Key(30, kS, 2);  // the language screen: "ru", then "en"
    s.Key(31, kF);
    s.Key(35, kS, 2);  // the control layout: its "ok"
    s.Key(36, kF);
    s.Shot(40, dir_.Dir() + "1-disclaimer.png");
    if (byTouch)
      s.Tap(42, 640, 466);  // the OK button under the note
    else
      s.Key(42, kS), s.Key(43, kF);
    s.Shot(100, dir_.Dir() + "2-logo.png");  // one second into the logo
    s.Shot(172, dir_.Dir() + "3-main.png");  // the main menu (with the controls question on the pc)
    s.Key(174, kEscape);                     // closes the question; nothing on the phone
    s.Key(176, kS);                          // "game"
    s.Key(177, kF);
    s.Key(180, kS, kPlayToSeasons);  // past the faces and the team buttons to "seasons"
    s.Key(181, kF);
    s.Shot(260, dir_.Dir() + "4-seasons.png");
    return 260;
  }
  static constexpr int kPlayToSeasons = 6;

  // From play through the pause window's "to menu", which is its last button: on the pc by keys
  // (up from no highlight lands on the last button, fire presses it), on the phone by a touch at
  // (x, y) of its 1600 x 1000 screen. The pause window is shot at `at` + 4.
  void Leave(Script& s, int at, bool pc, int x, int y, const std::string& shot) {
    s.Key(at, kEscape);
    s.Shot(at + 4, dir_.Dir() + shot);
    if (pc)
      s.Key(at + 8, kW), s.Key(at + 10, kF);
    else
      s.Tap(at + 8, x, y);
  }
  // The pause window: the shaded level with the red buttons of its column in the middle.
  static void ExpectPauseWindow(const engine::Picture& p) {
    EXPECT_GT(Count(p, 540, 250, 740, 500, Red), 5000) << "no buttons in the middle";
    EXPECT_FALSE(Red(p.At(4, p.Height() - 10)));
  }

  testsupport::TempFolder dir_;
};

// The whole road to a season's level, on the pc (the disclaimer by touch) and on the phone (by
// the Enter action).
TEST_F(RoadDriver, ANewPlayerReachesTheFirstEpisodeOfHerocon) {
  for (const char* platform : {"pc", "android"}) {
    SCOPED_TRACE(platform);
    const bool pc = std::string(platform) == "pc";
    Script s;
    int at = ToSeasons(s, pc);
    s.Key(at + 2, kS);  // the carousel
    s.Key(at + 3, kD);  // its first card, herocon
    s.Key(at + 4, kF);  // the card's "go!": the episodes
    s.Shot(at + 8, dir_.Dir() + "5-episodes.png");
    s.Key(at + 10, kS, 2);  // past the close button to episode 1
    s.Key(at + 11, kF);
    s.Shot(at + 300, dir_.Dir() + "6-play.png");
    Leave(s, at + 302, pc, 798, 643, "7-pause.png");  // restart, next level, to menu
    s.Shot(at + 400, dir_.Dir() + "8-back.png");
    std::string out = Run(s, at + 410, platform);

    EXPECT_EQ(Lines(out, "[SCREEN "),
              (std::vector<std::string>{"[SCREEN settings.lang]", "[SCREEN settings.gamegui]",
                                        "[SCREEN disclaimer]", "[SCREEN menu.main]", "[SCREEN menu.play]",
                                        "[SCREEN menu.seasons]", "[SCREEN menu.seasons]"}))
        << out;
    EXPECT_EQ(Lines(out, "[WINDOW "), std::vector<std::string>{"[WINDOW pause restart nextlevel exit]"})
        << out;
    EXPECT_EQ(Lines(out, "[QUICK GAME RUN]"), std::vector<std::string>{"[QUICK GAME RUN] [herocon ep:1]"})
        << out;
    EXPECT_EQ(Lines(out, "[GAME RUN ").size(), 1u) << out;
    EXPECT_TRUE(out.find("[COVERS NOT LOADED") == std::string::npos) << out;

    // The disclaimer: white text on black, the OK button below it.
    engine::Picture p = Load("1-disclaimer.png");
    ASSERT_EQ(p.Width(), pc ? 1280 : 1600);
    EXPECT_TRUE(Black(p.At(4, 4)) && Black(p.At(p.Width() - 5, p.Height() - 5)));
    EXPECT_GT(Count(p, 0, 0, 1280, 700, White), 500);
    EXPECT_GT(Count(p, 600, 430, 680, 500, White), 100) << "no OK button";
    // The maker's logo in the middle of a black stage.
    p = Load("2-logo.png");
    EXPECT_TRUE(Black(p.At(4, 4)));
    EXPECT_GT(Count(p, 440, 250, 840, 450, [](engine::Pixel x) { return !Black(x); }), 500);
    EXPECT_EQ(Count(p, 0, 0, 300, 700, [](engine::Pixel x) { return !Black(x); }), 0);
    // The main menu: red, cream labels; on the pc dimmed under the question's panel.
    p = Load("3-main.png");
    if (pc) {
      EXPECT_FALSE(Red(p.At(4, p.Height() - 10))) << "no dimming under the question";
    } else {
      EXPECT_TRUE(Red(p.At(4, p.Height() - 10)));
      EXPECT_GT(Count(p, 400, 200, 880, 700, Cream), 500);
    }
    // The season cards: a cover of the herocon season, lit windows and all, near the middle.
    p = Load("4-seasons.png");
    EXPECT_TRUE(Red(p.At(4, p.Height() - 10)));
    EXPECT_GT(Count(p, 300, 20, 980, 560,
                    [](engine::Pixel x) { return x.r == 0xF8 && x.g == 0xC8 && x.b == 0x38; }),
              20)
        << "no city windows on the cover";
    // The episode picker over the dimmed cards.
    p = Load("5-episodes.png");
    EXPECT_FALSE(Red(p.At(4, p.Height() - 10)));
    // The level: neither the menu's red nor the overlay's black all over.
    p = Load("6-play.png");
    EXPECT_GT(Count(p, 0, 0, 1280, 700, [](engine::Pixel x) { return !Red(x) && !Black(x); }),
              p.Width() * p.Height() / 4);
    ExpectPauseWindow(Load("7-pause.png"));
    // Back on the season cards, herocon's cover in the middle again.
    p = Load("8-back.png");
    EXPECT_TRUE(Red(p.At(4, p.Height() - 10)));
    EXPECT_GT(Count(p, 300, 20, 980, 560,
                    [](engine::Pixel x) { return x.r == 0xF8 && x.g == 0xC8 && x.b == 0x38; }),
              20)
        << "not back on the season cards";
  }
}

// From the main menu of a second start to a generated level of the world picked on the generator,
// and through the pause window back to the generator, on the pc and on the phone.
TEST_F(RoadDriver, TheGeneratorsGoPlaysALevelOfThePickedWorld) {
  for (const char* platform : {"pc", "android"}) {
    SCOPED_TRACE(platform);
    const bool pc = std::string(platform) == "pc";
    Script s;
    s.Key(30, kS, 2);
    s.Key(31, kF);
    s.Key(35, kS, 2);  // the control layout's "ok"
    s.Key(36, kF);
    s.Key(42, kS);
    s.Key(43, kF);        // the disclaimer by the Enter action
    s.Key(174, kEscape);  // the controls question (nothing on the phone)
    s.Key(176, kS);       // "game"
    s.Key(177, kF);
    s.Key(180, kS, kPlayToSeasons + 1);  // "random level"
    s.Key(181, kF);
    s.Key(190, kS);  // the world switcher
    s.Key(191, kD);  // dcity -> nine
    s.Shot(194, dir_.Dir() + "gen.png");
    s.Key(196, kS, 3);  // past size and difficulty to "go!"
    s.Key(197, kF);
    s.Shot(400, dir_.Dir() + "level.png");
    Leave(s, 402, pc, 798, 572, "pause.png");  // next level, to menu
    s.Shot(500, dir_.Dir() + "back.png");
    std::string out = Run(s, 510, platform);
    std::vector<std::string> screens = Lines(out, "[SCREEN ");
    ASSERT_GE(screens.size(), 2u) << out;
    EXPECT_EQ(std::vector<std::string>(screens.end() - 2, screens.end()),
              (std::vector<std::string>{"[SCREEN menu.generate]", "[SCREEN menu.generate]"}))
        << out;
    std::vector<std::string> levels = Lines(out, "[RANDOM LEVEL ");
    ASSERT_EQ(levels.size(), 1u) << out;
    EXPECT_EQ(levels[0].rfind("[RANDOM LEVEL nine size 5", 0), 0u) << levels[0];
    EXPECT_EQ(Lines(out, "[GAME RUN ").size(), 1u) << out;
    EXPECT_EQ(Lines(out, "[WINDOW "), std::vector<std::string>{"[WINDOW pause nextlevel exit]"}) << out;
    engine::Picture p = Load("gen.png");
    EXPECT_TRUE(Red(p.At(4, p.Height() - 10)));
    EXPECT_GT(Count(p, 400, 0, 880, 700, Cream), 500);
    p = Load("level.png");
    EXPECT_GT(Count(p, 0, 0, 1280, 700, [](engine::Pixel x) { return !Red(x) && !Black(x); }), 200000);
    ExpectPauseWindow(Load("pause.png"));
    // The generator again, its rows in cream on the menu's red.
    p = Load("back.png");
    EXPECT_TRUE(Red(p.At(4, p.Height() - 10)));
    EXPECT_GT(Count(p, 400, 0, 880, 700, Cream), 500) << "not back on the generator";
  }
}

}  // namespace
