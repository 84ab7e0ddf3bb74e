// The real start-up through the headless driver: a first start, a second start, and the zoom
// factors as the driver's screen sizes give them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "shell/PHPcode.h"
#include "support/RunCommand.h"

namespace {

using shelltest::ReadText;
using shelltest::WriteText;

// Has is a plain substring search, so a trace line also matches inside a longer one.
struct DriverRun {
  int code = -1;  // the exit code
  std::string output;
  bool Has(const std::string& line) const { return output.find(line) != std::string::npos; }
};

// Each test gets its own temporary documents folder, which Start hands to the driver. Starts
// within one test share it, so a later start finds what an earlier one saved.
class StartupE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    docs = folder.Dir();
    user = docs + "tamsu/Blastmire/";
  }

  // SDL's dummy drivers need no display or sound device. The program and folder paths stand in
  // single quotes, so neither may contain one; extra stays unquoted so it can carry several
  // options with quotes of their own. 2>&1 puts error output into the same text that Has searches.
  DriverRun Start(const std::string& resolution = "1920x1080", const std::string& platform = "pc",
                  const std::string& extra = "") {
    std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + BLAST_HEADLESS_BIN +
                          "' --documents '" + docs + "' --resolution " + resolution + " --platform " +
                          platform + " --frames 12 " + extra + " 2>&1";
    testsupport::CommandRun result = testsupport::RunCommand(command);
    DriverRun run;
    run.output = result.out;
    run.code = result.code;
    return run;
  }

  // Names come in file order. An unreadable file gives an empty list, so a comparison with
  // expected names fails instead of crashing.
  std::vector<std::string> ElementNames() {
    pugi::xml_document doc;
    std::vector<std::string> names;
    if (!doc.load_file((user + "md5.dat").c_str())) return names;
    for (pugi::xml_node n : doc.child("player").children()) names.push_back(n.name());
    return names;
  }
  // The load result is not needed: pugixml gives null nodes for a missing file or element, and
  // their text is an empty string.
  std::string Element(const std::string& name) {
    pugi::xml_document doc;
    doc.load_file((user + "md5.dat").c_str());
    return doc.child("player").child(name.c_str()).text().get();
  }

  testsupport::TempFolder folder;
  std::string docs, user;
};

// Runs the driver and stops the test when the shell did not start (its first trace line missing).
#define START_OR_FAIL(var, ...)                                                                         \
  DriverRun var = Start(__VA_ARGS__);                                                                   \
  if (!var.Has("[READ PLAYER DATA]"))                                                                   \
    FAIL() << "the headless driver did not start the shell (no \"[READ PLAYER DATA]\" in its trace):\n" \
           << var.output;

TEST_F(StartupE2E, FirstStartWritesAFreshProfileAndTheSecondReadsItBack) {
  // The macro declares its variable in this scope and its FAIL returns from the test body, so it
  // fits only in a function returning void.
  START_OR_FAIL(first);
  EXPECT_EQ(first.code, 0) << first.output;
  const std::vector<std::string> order = {
      "runseed",     "language",       "fs",           "controller_type",  "GUI",
      "Keys",        "touchscreen",    "lastheroes",   "grafics",          "sound",
      "lastseason",  "padkeys",        "md5",          "edtr_lb",          "mg_world",
      "mg_size",     "mg_dif",         "gtoken",       "grtoken",          "gtime",
      "gach",        "gcode",          "onlinename",   "switchafterdeath", "bonusweapon",
      "promo_steam", "promo_training", "ingame_kills", "ingame_shoots",    "ingame_fury",
      "guiplacer",   "guifree"};
  EXPECT_EQ(ElementNames(), order);
  std::string text = ReadText(user + "md5.dat");
  EXPECT_TRUE(text.starts_with("<player>\n<runseed>true</runseed>\n"));
  // "</player>" has 9 characters, so the file must end there without a line break.
  EXPECT_EQ(text.substr(text.size() - 9), "</player>");
  EXPECT_EQ(Element("GUI"), "6");
  EXPECT_EQ(Element("Keys"), "87,83,65,68,32,70,69");
  // The md5 element holds the record in encoded form. The decoded text is kept to compare with the
  // record after the second start.
  std::string record = PHPcode().OutCode(Element("md5"));
  EXPECT_NE(record.find("*50000*0*0*0*nn*0*"), std::string::npos) << record;
  EXPECT_EQ(ReadText(user + "reserv.dat"), "none");

  DriverRun second = Start();
  EXPECT_EQ(second.code, 0) << second.output;
  std::string again = ReadText(user + "md5.dat");
  // Cuts out the encoded text, which is compared in decoded form instead. The opening tag must be
  // present, since erase throws when its position is npos.
  auto withoutRecord = [](std::string t) {
    size_t a = t.find("<md5>"), b = t.find("</md5>");
    return t.erase(a, b - a);
  };
  EXPECT_EQ(withoutRecord(again), withoutRecord(text));
  EXPECT_EQ(PHPcode().OutCode(Element("md5")), record);  // same key, coins and statistics
}

TEST_F(StartupE2E, ZoomFactorsOfTheScreen) {
  struct Case {
    std::string resolution, platform;
    const char* fs;  // stored full-screen setting, null for a first start
    std::string extra;
    std::string display;
  };
  // A "pc" window is 0.8 x 0.7 of the screen, so these screens give layouts 480, 720 and 756 high.
  const Case cases[] = {
      {"1000x686", "pc", nullptr, "", "[DISPLAY 800x480 game zoom 3 interface zoom 4]"},
      {"1470x1029", "pc", nullptr, "", "[DISPLAY 1176x720 game zoom 5 interface zoom 6]"},
      {"1920x1080", "pc", nullptr, "", "[DISPLAY 1536x756 game zoom 5 interface zoom 6]"},
      {"1920x1080", "pc", "1", "", "[DISPLAY 1920x1080 game zoom 7 interface zoom 9]"},
      {"800x480", "android", nullptr, "", "[DISPLAY 800x480 game zoom 4 interface zoom 4]"},
      {"1280x720", "android", nullptr, "", "[DISPLAY 1280x720 game zoom 6 interface zoom 6]"},
      {"1344x756", "android", nullptr, "", "[DISPLAY 1344x756 game zoom 6 interface zoom 6]"},
      {"1920x1080", "android", nullptr, "", "[DISPLAY 1920x1080 game zoom 8 interface zoom 9]"},
      {"1920x1080", "pc", "1", "--debugger --os 'Windows 7'",
       "[DISPLAY 1280x720 game zoom 6 interface zoom 6]"},
  };
  for (const Case& c : cases) {
    // Each case begins without a profile; otherwise settings saved by the previous case could
    // decide the display size.
    std::filesystem::remove_all(docs);
    // A profile holding fs alone is enough: with 1 stored, the 1920x1080 "pc" case shows 1920x1080
    // instead of the 1536x756 window.
    if (c.fs) WriteText(user + "md5.dat", std::string("<player><fs>") + c.fs + "</fs></player>");
    START_OR_FAIL(run, c.resolution, c.platform, c.extra);
    std::string label = c.resolution + " " + c.platform + " " + c.extra;
    EXPECT_TRUE(run.Has(c.display)) << label << "\n" << run.output;
    // Only the last case passes extra options, so the debug scale line must appear there and be
    // absent elsewhere.
    EXPECT_EQ(run.Has("[ DEBUG SCALE 8 ]"), !c.extra.empty()) << label;
  }
}

// On this 1280x720 full screen the interface zoom is 6. A stored 6 stays, while 7, 0 and NaN
// become 6. A stored 2.5 is saved as the whole number 3, not as the screen's 6.
TEST_F(StartupE2E, StoredInterfaceZoomIsKeptOrReplaced) {
  const std::pair<const char*, const char*> cases[] = {
      {"6", "6"}, {"7", "6"}, {"0", "6"}, {"NaN", "6"}, {"2.5", "3"}};
  for (auto [stored, saved] : cases) {
    std::filesystem::remove_all(docs);
    WriteText(user + "md5.dat", std::string("<player><fs>1</fs><GUI>") + stored + "</GUI></player>");
    START_OR_FAIL(run, "1280x720", "pc");
    EXPECT_EQ(Element("GUI"), saved) << stored;
  }
}

}  // namespace
