// The in-game interface through the headless driver: levels started directly at the phone and
// the desktop layouts, profiles giving each interface zoom, screenshots read at the places the
// layout gives, and the windows' buttons after the pause key and after a win.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Picture.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct Box {
  int x = -1, y = -1, w = 0, h = 0;
  bool Inside(int sw, int sh) const { return x >= 0 && y >= 0 && x + w <= sw && y + h <= sh; }
};

struct Profile {
  Profile(int zoom, bool touchScreen = false, std::string controls = "regular", std::vector<int> layout = {})
      : z(zoom), touch(touchScreen), type(std::move(controls)), place(std::move(layout)) {}
  int z;
  bool touch;
  std::string type;
  std::vector<int> place;
};

struct Outcome {
  int code = -1;
  std::string out;
  int sw = 0, sh = 0, z = 0, bars = 0;
  Box strip;
  std::map<std::string, Box> controls;
  std::vector<std::string> windows;  // each "[WINDOW ...]" line's words
};

class HudDriver : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(Path("docs/tamsu/Blastmire/MyMaps")); }
  void TearDown() override { PlayerData::Reset(); }
  std::string Path(const std::string& name) const { return dir_.Path() + "/" + name; }

  // A profile as a player who chose the zoom, the touch screen and the layout would have saved it.
  void WriteProfile(const Profile& p) {
    const std::string saved = GMS::FILEPATH;
    const double zoom = GMS::GAMEGUI_SCALE;
    PlayerData::Reset();
    GMS::GAMEGUI_SCALE = p.z;  // the profile keeps the zoom in use
    GMS::FILEPATH = Path("docs/tamsu/Blastmire/");
    PlayerData::FIRSTRUN = false;
    PlayerData::GUI = p.z;
    PlayerData::TOUCHSCREEN = p.touch;
    PlayerData::CONTROLLER_TYPE = p.type;
    PlayerData::GUIPLACE = std::vector<int>(9, 0);
    for (size_t i = 0; i < p.place.size(); ++i) PlayerData::GUIPLACE[i] = p.place[i];
    ASSERT_TRUE(PlayerData::Save());
    GMS::FILEPATH = saved;
    GMS::GAMEGUI_SCALE = zoom;
    PlayerData::Reset();
  }
  // Ground to stand on, the player landing at its left end; with thorns there, that hurt a little
  // every frame.
  void OwnMap(const std::string& name, bool thorns = false) {
    std::ostringstream m;
    m << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<map><infos><info name=\"landingX\" value=\"40\"/>"
      << "<info name=\"landingY\" value=\"20\"/><info name=\"back\" value=\"bluecity\"/></infos><bodys/>"
      << "<triggers/><bits><layer id=\"3\">";
    for (int x = 0; x < 40; ++x)
      m << "<x cord=\"" << x << "\"><y cord=\"4\" bit=\"ground-cityground\"/>"
        << (thorns && x >= 1 && x <= 4 ? "<y cord=\"3\" bit=\"bodybits-thorns\"/>" : "") << "</x>";
    m << "</layer></bits></map>\n";
    std::ofstream(Path("docs/tamsu/Blastmire/MyMaps/" + name + ".xml"), std::ios::binary) << m.str();
  }
  std::string Script(const std::string& text) {
    const std::string path = Path("script" + std::to_string(++scripts_) + ".txt");
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  Outcome Drive(const std::string& args) {
    const std::string cmd = std::string("'") + BLAST_HEADLESS_BIN + "' --documents '" + Path("docs") + "' " +
                            args + " 2>'" + Path("stderr.txt") + "'";
    testsupport::CommandRun c = testsupport::RunCommand(cmd);
    Outcome r;
    r.code = c.code;
    r.out = c.out;
    std::smatch m;
    if (std::regex_search(c.out, m, std::regex(R"(\[DISPLAY (\d+)x(\d+) )"))) {
      r.sw = std::stoi(m[1]);
      r.sh = std::stoi(m[2]);
    }
    if (std::regex_search(c.out, m,
                          std::regex(R"(\[HUD z (\d+) bars (\d+) strip (-?\d+),(-?\d+),(\d+)x(\d+)\])"))) {
      r.z = std::stoi(m[1]);
      r.bars = std::stoi(m[2]);
      r.strip = {std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6])};
    }
    if (std::regex_search(c.out, m, std::regex(R"(\[CONTROLS([^\]]*)\])"))) {
      std::istringstream words(m[1].str());
      for (std::string name, place; words >> name >> place;) {
        Box b;
        std::sscanf(place.c_str(), "%d,%d,%dx%d", &b.x, &b.y, &b.w, &b.h);
        r.controls[name] = b;
      }
    }
    std::istringstream lines(c.out);
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("[WINDOW ")) r.windows.push_back(line.substr(8, line.size() - 9));
    return r;
  }
  engine::Picture Shot(const std::string& name) {
    engine::Picture p;
    std::string error;
    EXPECT_TRUE(engine::LoadPng(Path(name), p, &error)) << error;
    return p;
  }

  testsupport::TempFolder dir_;
  int scripts_ = 0;
};

// Review sheets of the interface: the screenshots a test takes, shrunk to at most 640 pixels
// wide, two a row, saved beside the build's data tree as hud-review-<what>.png.
std::vector<engine::Picture>& Sheet() {
  static std::vector<engine::Picture> shots;
  return shots;
}
void AddToSheet(const engine::Picture& p) {
  const int step = std::max(1, (p.Width() + 639) / 640);
  engine::Picture small(p.Width() / step, p.Height() / step);
  for (int y = 0; y < small.Height(); ++y)
    for (int x = 0; x < small.Width(); ++x) small.Set(x, y, p.At(x * step, y * step));
  Sheet().push_back(std::move(small));
}
void WriteSheet(const std::string& what) {
  constexpr int kCell = 644;
  int rows = 0, rowH = 0, height = 0;
  std::vector<int> tops;
  for (size_t i = 0; i < Sheet().size(); ++i) {
    if (i % 2 == 0) {
      height += rowH;
      tops.push_back(height);
      rowH = 0;
      ++rows;
    }
    rowH = std::max(rowH, Sheet()[i].Height() + 4);
  }
  height += rowH;
  engine::Picture sheet(2 * kCell, std::max(1, height), {24, 20, 28, 255});
  for (size_t i = 0; i < Sheet().size(); ++i) {
    const engine::Picture& p = Sheet()[i];
    sheet.Copy(p, {0, 0, p.Width(), p.Height()}, static_cast<int>(i % 2) * kCell + 2, tops[i / 2] + 2);
  }
  const std::string path =
      (fs::path(BLAST_HEADLESS_BIN).parent_path() / ("hud-review-" + what + ".png")).string();
  std::ofstream(path, std::ios::binary) << engine::EncodePng(sheet);
  Sheet().clear();
}

bool Bright(engine::Pixel p) {
  return p.r > 180 && p.g > 180 && p.b > 180;
}

// The player's first frames, a pause and its end: what the interface shows and hides.
TEST_F(HudDriver, TheInterfaceByPlatformZoomAndTouch) {
  struct Case {
    const char* platform;
    const char* resolution;
    const char* touchType;
    Profile profile;
    bool controls;
  } cases[] = {
      {"android", "800x480", "none", {2, false}, true},
      {"android", "1280x720", "none", {4, false, "touch"}, true},
      {"android", "1920x1080", "none", {6, false, "regular", {0, 0, 0, 0, 99, 0, 0, 0}}, true},
      {"pc", "1920x1080", "none", {6, true}, false},  // a desktop without a touch screen: pause only
      {"pc", "1280x720", "finger", {4, true}, true},  // a 1024 x 504 window
      {"pc", "800x480", "none", {2, true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + c.resolution + " z " + std::to_string(c.profile.z));
    WriteProfile(c.profile);
    const std::string script = Script(
        "70 screenshot " + Path("play.png") + "\n70 key-down 27\n71 key-up 27\n75 screenshot " +
        Path("paused.png") + "\n76 key-down 27\n77 key-up 27\n80 screenshot " + Path("back.png") + "\n");
    Outcome r = Drive(std::string("--platform ") + c.platform + " --resolution " + c.resolution +
                      " --touch " + c.touchType + " --game herocon 1 --frames 82 --script '" + script + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_GT(r.sw, 0);
    EXPECT_EQ(r.z, c.profile.z);
    EXPECT_EQ(r.strip.y, r.z);
    EXPECT_LE(std::abs(2 * r.strip.x + r.strip.w - r.sw), 1) << "the strip is centred";

    // The controls by platform and touch, every one inside the screen.
    for (const char* name : {"jump", "fire", "heroswitch"})
      EXPECT_EQ(r.controls.count(name) == 1, c.controls) << name;
    EXPECT_EQ(r.controls.count("arrows") + r.controls.count("touchfield"), c.controls ? 1u : 0u);
    ASSERT_TRUE(r.controls.count("pause"));
    for (const auto& [name, box] : r.controls) EXPECT_TRUE(box.Inside(r.sw, r.sh)) << name;
    const Box pause = r.controls["pause"];
    EXPECT_EQ(pause.x + pause.w, r.sw - r.z);
    EXPECT_EQ(pause.y, r.z);

    engine::Picture play = Shot("play.png"), paused = Shot("paused.png"), back = Shot("back.png");
    ASSERT_EQ(play.Width(), r.sw);
    ASSERT_EQ(play.Height(), r.sh);
    // The pause button's top-left bar corner, the middle of its first lit pixel.
    const int px = pause.x + 2 * r.z + r.z / 2, py = pause.y + 2 * r.z + r.z / 2;
    EXPECT_TRUE(Bright(play.At(px, py)));
    // The health line at full health reaches its last pixel before the cap.
    const int lineY = r.z + 2 * r.z + r.z / 2;
    const int lineStart = r.z + r.z + r.z / 2, lineEnd = r.z + (r.bars - 2) * r.z + r.z / 2;
    EXPECT_EQ(play.At(lineEnd, lineY), play.At(lineStart, lineY));
    EXPECT_NE(play.At(lineEnd, lineY), play.At(r.z + r.bars * r.z + r.z, lineY)) << "and ends there";

    // The window's shade hides the interface: what is left under it is the game, darkened.
    const auto dark = [](engine::Pixel p) { return p.r < 100 && p.g < 100 && p.b < 100; };
    // (The window's close button stands where the pause button was.)
    for (auto [x, y] :
         {std::pair{lineStart, lineY}, {lineEnd, lineY}, {r.strip.x + r.z / 2, r.strip.y + 9 * r.z}}) {
      const engine::Pixel shown = paused.At(x, y), hud = play.At(x, y);
      EXPECT_TRUE(dark(shown)) << x << "," << y;
      const auto third = [](uint8_t v) { return int(v * 0.3 + 0.5); };
      EXPECT_FALSE(std::abs(shown.r - third(hud.r)) <= 2 && std::abs(shown.g - third(hud.g)) <= 2 &&
                   std::abs(shown.b - third(hud.b)) <= 2)
          << "no interface pixel under the shade at " << x << "," << y;
    }
    // Closed again, it is all back.
    EXPECT_EQ(back.At(px, py), play.At(px, py));
    EXPECT_EQ(back.At(lineEnd, lineY), play.At(lineEnd, lineY));
    ASSERT_EQ(r.windows.size(), 1u);
    AddToSheet(play);
    AddToSheet(paused);
  }
  WriteSheet("layouts");
}

TEST_F(HudDriver, TheHealthLineEndsWhereTheHealthIs) {
  OwnMap("thorns", true);
  WriteProfile({6});
  // About a quarter of the health gone: the line's end stands right of the heart in the middle.
  const std::string script = Script("100 screenshot " + Path("hurt.png") + "\n");
  Outcome r = Drive(
      "--platform android --resolution 1280x720 --game MyMaps 1 --frames 101 --trace-bodies 1 --script '" +
      script + "'");
  ASSERT_EQ(r.code, 0);
  std::vector<int> healths;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("[PLAYER ")) healths.push_back(std::stoi(line.substr(line.rfind(' ') + 1)));
  ASSERT_GT(healths.size(), 10u);
  const double full = healths.front();
  // The last pixel of the line's colour along its row, looked for from the right cap, gives the
  // drawn end.
  engine::Picture hurt = Shot("hurt.png");
  const int z = r.z, lineY = z + 2 * z + z / 2;
  const engine::Pixel line = hurt.At(z + z + z / 2, lineY);
  int end = z + (r.bars - 1) * z;
  while (end > z && hurt.At(end - 1, lineY) != line) --end;
  const double drawn = double(end - z) / (r.bars * z);
  EXPECT_GT(drawn, 0.62);
  EXPECT_LT(drawn, 0.9);
  EXPECT_NE(hurt.At(end + z / 2, lineY), line) << "the back shows beyond the end";
  // Some frame's health gives that end, to the bar's pixel.
  const bool matches = std::any_of(healths.begin(), healths.end(), [&](int h) {
    const double width = std::floor(r.bars * (h / full) * 10 + 0.5) * 0.1;
    return std::abs(z + width * z - end) <= z;
  });
  EXPECT_TRUE(matches) << "drawn to " << drawn;
  AddToSheet(hurt);
  WriteSheet("health");
}

TEST_F(HudDriver, TheButtonsAfterThePauseKeyAndAfterAWin) {
  OwnMap("one");
  OwnMap("two");
  const int last = [] {
    int n = 0;
    for (const auto& e : fs::directory_iterator(std::string(BLAST_SOURCE_DIR) + "/content/Maps/herocon"))
      n += e.path().filename().string() != "info.xml";
    return n;
  }();
  struct Case {
    std::string level, pause, win;
  } cases[] = {
      {"--game herocon 1", "pause restart nextlevel exit", "win nextlevel restart exit"},
      {"--game herocon " + std::to_string(last), "pause restart exit", "win restart exit"},
      {"--game MyMaps 1", "pause restart toeditor exit", "win nextlevel restart exit"},
      {"--random 3", "pause nextlevel exit", "win restart exit"},
  };
  WriteProfile({2});
  // Pause and close, then the developer's win key; the win window comes after the win line.
  const std::string script = Script(
      "60 key-down 27\n61 key-up 27\n62 key-down 27\n63 key-up 27\n64 key-down 115\n65 key-up 115\n"
      "110 screenshot " +
      Path("line.png") + "\n300 key-down 27\n301 key-up 27\n305 screenshot " + Path("win.png") + "\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Outcome r = Drive("--debugger --os 'Windows 7' --platform android " + c.level +
                      " --frames 320 --script '" + script + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.windows, (std::vector<std::string>{c.pause, c.win}))
        << "the pause key leaves the win window open";
    if (&c == &cases[0]) {
      AddToSheet(Shot("line.png"));
      AddToSheet(Shot("win.png"));
    }
  }
  WriteSheet("windows");
}

// The win line of a plain own map, framed by the display font's stars: "W" is the star marker,
// so the line brings the star's yellow into its band, which the level before it has not.
TEST_F(HudDriver, TheWinLineIsFramedByStars) {
  OwnMap("one");
  WriteProfile({2});
  const std::string script =
      Script("60 screenshot " + Path("before.png") + "\n64 key-down 115\n65 key-up 115\n110 screenshot " +
             Path("line.png") + "\n");
  Outcome r = Drive("--debugger --os 'Windows 7' --platform android --game MyMaps 1 --frames 120 --script '" +
                    script + "'");
  ASSERT_EQ(r.code, 0) << r.out;
  ASSERT_GT(r.z, 0) << r.out;
  auto starYellow = [&](const engine::Picture& p) {
    int n = 0;
    for (int y = r.sh / 5; y < r.sh / 5 + 19 * r.z && y < p.Height(); ++y)
      for (int x = 0; x < p.Width(); ++x) {
        const engine::Pixel c = p.At(x, y);
        n += c.r == 0xF8 && c.g == 0xC8 && c.b == 0x38;
      }
    return n;
  };
  const engine::Picture line = Shot("line.png");
  EXPECT_GT(starYellow(line) - starYellow(Shot("before.png")), 2 * 40 * r.z * r.z)
      << "the line's markers are no stars";
  AddToSheet(line);
  WriteSheet("line");
}

}  // namespace
