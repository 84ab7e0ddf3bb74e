// The developer tools: build counter, screenshots and headline renders, all in dev/ of the
// user folder and only in debug mode.
#include "shell/DevTools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/Picture.h"
#include "engine/Renderer.h"
#include "shell/ShellFixture.h"
#include "support/RunCommand.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

using shelltest::ReadText;
using shelltest::WriteText;

// The line ends are CRLF and both elements occur twice, so a test sees that the tool keeps the
// line ends and changes the first of each element only.
constexpr const char* kDescriptor =
    "<application>\r\n  <versionNumber>0.0.1</versionNumber>\r\n  <versionLabel>old</versionLabel>\r\n"
    "  <versionNumber>keep</versionNumber><versionLabel>keep</versionLabel>\r\n</application>\r\n";

// Every test starts in debug mode, without which the tools do nothing. A test of the disabled
// state has to switch the flag off itself.
class DevToolsTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    UseUserFolder();
    GMS::DEBUG = true;
    dev = user + "dev/";
  }
  // Ends in a slash, so file names are appended directly.
  std::string dev;
};

TEST(DevToolsText, VersionTextsAndHeadlineLines) {
  struct {
    long long n;
    // The counter is split at the thousands: 1234 becomes 0.1.234. The last part is a plain
    // remainder without padding, so 1005 gives 0.1.5 and not 0.1.005.
    const char* text;
  } versions[] = {{1000, "0.1.0"}, {1234, "0.1.234"}, {1005, "0.1.5"}, {7, "0.0.7"}};
  for (auto& v : versions) EXPECT_EQ(devtools::VersionText(v.n), v.text);

  using Lines = std::vector<std::string>;
  // The text is split at carriage returns, not at line feeds. The line feed of a CRLF therefore
  // starts the next piece and is removed there, and a return at the very end leaves one more,
  // empty piece. In the third case two of three line feeds go and one stays in "a\nb".
  struct {
    const char* text;
    Lines lines;
  } files[] = {
      {"one\r\ntwo?\r\n", {"one", "two?", ""}},
      {"one\rtwo\r", {"one", "two", ""}},
      {"a\n\n\nb\rc", {"a\nb", "c"}},  // only the first two line feeds of a piece go
      {"", {""}},
  };
  for (auto& f : files) EXPECT_EQ(devtools::HeadLines(f.text), f.lines) << f.text;
}

TEST_F(DevToolsTest, TheBuildCounterRisesAndTheFirstVersionElementsChange) {
  struct Case {
    const char* counter;  // nullptr: no file
    // The number to be written, one above the one read. A missing file, text that is no number and
    // a negative number all count as 0 and give 1, while a line end after the digits does no harm.
    long long next;
  } cases[] = {{"999", 1000}, {"1233\r\n", 1234}, {nullptr, 1}, {"abc", 1}, {"-4", 1}, {"", 1}};
  for (const Case& c : cases) {
    // The tool rewrites both files, so each case puts the descriptor back and removes the counter.
    // Otherwise the case without a file would find the counter of the case before it.
    WriteText(dev + "Main-app.xml", kDescriptor);
    std::filesystem::remove(dev + "qzversion.txt");
    if (c.counter) WriteText(dev + "qzversion.txt", c.counter);
    // The constructor does all the work, and done tells whether it got through.
    ReassignVersion tool;
    EXPECT_TRUE(tool.done);
    EXPECT_EQ(ReadText(dev + "qzversion.txt"), std::to_string(c.next));
    std::string v = devtools::VersionText(c.next);
    EXPECT_EQ(
        ReadText(dev + "Main-app.xml"),
        "<application>\r\n  <versionNumber>" + v + "</versionNumber>\r\n  <versionLabel>Q.U.B. " + v +
            "</versionLabel>\r\n  <versionNumber>keep</versionNumber><versionLabel>keep</versionLabel>\r\n"
            "</application>\r\n");
  }
  EXPECT_TRUE(Traced("[REASSING VERSION TO Q.U.B. 0.1.0]"));
}

TEST_F(DevToolsTest, ToolsWithoutTheirFilesOrOutsideDebugModeWriteNothing) {
  ReassignVersion noDescriptor;
  EXPECT_FALSE(noDescriptor.done);
  // The counter does not rise, and is not even created, when there is no descriptor to put the
  // version into.
  EXPECT_FALSE(engine::FileExists(dev + "qzversion.txt"));
  HeadLinesMaker noStrings;
  EXPECT_EQ(noStrings.saved, 0);
  Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](auto& l) { return l.rfind("[REASSING VERSION SKIPPED", 0) == 0; }));
  EXPECT_TRUE(
      std::any_of(lines.begin(), lines.end(), [](auto& l) { return l.rfind("[HEADLINES SKIPPED", 0) == 0; }));

  GMS::DEBUG = false;
  // All the input files are in place now, so the debug flag alone can be what keeps the tools from
  // writing.
  WriteText(dev + "Main-app.xml", kDescriptor);
  WriteText(dev + "qzversion.txt", "5");
  WriteText(dev + "strings.txt", "a\r");
  ReassignVersion off;
  HeadLinesMaker offToo;
  ScreenShootSave shot("x");
  EXPECT_EQ(ReadText(dev + "qzversion.txt"), "5");
  EXPECT_EQ(ReadText(dev + "Main-app.xml"), kDescriptor);
  EXPECT_FALSE(engine::FolderExists(dev + "SCREENS-QZ"));
}

TEST_F(DevToolsTest, AnUnnamedScreenshotIsNamedByTheLocalTimeWithoutLeadingZeros) {
  testsupport::ScopedEnv tz("TZ", "UTC");
  // The C library reads TZ again only when told to. With UTC as local time the result does not
  // depend on the machine's zone and agrees with timegm below.
  tzset();
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 5;
  when.tm_hour = 9;
  when.tm_min = 7;
  when.tm_sec = 3;
  auto at = std::chrono::system_clock::from_time_t(timegm(&when));
  PlayerData::clock = [at] { return at; };
  // The parts are year, month, day, hour, minute and second, joined without separators: 2026, 2,
  // 5, 9, 7, 3. The month is the one tm_mon holds, counted from zero, so March appears as 2.
  EXPECT_EQ(ScreenShootSave::TimeName(), "screen202625973");
}

// With the offscreen software renderer, so that the stage really is drawn and read back.
class ScreenShotTest : public DevToolsTest {
 protected:
  void SetUp() override {
    DevToolsTest::SetUp();
    engine::Get().renderer = engine::CreateSdlRenderer(nullptr, 64, 40);
    // A skip in SetUp also keeps the test body from running, so the tests below can rely on a
    // renderer.
    if (!engine::Get().renderer) GTEST_SKIP() << "no software renderer";
    GMS::screenX = 64;
    GMS::screenY = 40;
    Main::STAGE = engine::Get().stage;
    // The three channels differ, so a swap of red and blue on the way to the file would show.
    stage = engine::Stage::Create(64, 40, 0x336699);
    Main::STAGE->AddGpuStage(stage);
  }
  std::shared_ptr<engine::Stage> stage;
};

TEST_F(ScreenShotTest, ShotsAreSavedInTheStageColourAndNeverOverwrite) {
  ScreenShootSave first("shot");
  ASSERT_TRUE(first.saved);
  EXPECT_EQ(first.path, dev + "SCREENS-QZ/shot.png");
  engine::Picture picture;
  ASSERT_TRUE(engine::LoadPng(first.path, picture));
  EXPECT_EQ(picture.Width(), 64);
  EXPECT_EQ(picture.Height(), 40);
  // Nothing was added to the stage, so any pixel has the background colour.
  engine::Pixel p = picture.At(3, 3);
  EXPECT_EQ(p.r, 0x33);
  EXPECT_EQ(p.g, 0x66);
  EXPECT_EQ(p.b, 0x99);
  EXPECT_TRUE(Traced("[SCREEN SHOOT SAVED: " + first.path + "]"));
  // A name already taken gets a number from 2 upward. A name with a slash is replaced as a whole
  // by "_", so it cannot lead out of the folder.
  EXPECT_EQ(ScreenShootSave("shot").path, dev + "SCREENS-QZ/shot-2.png");
  EXPECT_EQ(ScreenShootSave("../../escape").path, dev + "SCREENS-QZ/_.png");
  EXPECT_FALSE(std::filesystem::exists(user + "../escape.png"));
}

TEST_F(ScreenShotTest, HeadlinesAreSavedTwiceUnderSafeNamesAndTheMenuStartsAgain) {
  WriteText(dev + "strings.txt", "Why?\r\nfine\r\na/b\r\n\r\n");
  // A value no caller would pass, so the last check also fails if the menu is never started.
  std::string menuScreen = "<none>";
  GMS::menuStart = [&](const std::string& s) { menuScreen = s; };
  HeadLinesMaker maker;
  // Three lines have text and each is drawn in two fonts, which makes 6. The blank lines at the
  // end give no picture.
  EXPECT_EQ(maker.saved, 6);
  auto shots = engine::ListFiles(dev + "SCREENS-QZ");
  // The question mark is dropped from "Why?". "a/b" becomes "_" for both fonts, the suffix
  // included, so the second picture takes the free name "_-2".
  EXPECT_EQ(shots, (std::vector<std::string>{"Why.png", "Why_pixo.png", "_-2.png", "_.png", "fine.png",
                                             "fine_pixo.png"}));
  EXPECT_EQ(menuScreen, "menu.main");
}

// The real binary: without a debugger build on "Windows 7" the tools never run.
TEST(DevToolsDriver, WithoutTheDebugFlagsNothingIsWritten) {
  testsupport::TempFolder folder;
  std::string docs = folder.Dir();
  std::string dev = docs + "tamsu/Blastmire/dev/";
  // Only the last set has both the debugger and the system name. The first two must leave the
  // counter at 41 and the descriptor as it was.
  for (const char* flags : {"", "--debugger", "--debugger --os 'Windows 7'"}) {
    WriteText(dev + "Main-app.xml", kDescriptor);
    WriteText(dev + "qzversion.txt", "41");
    std::string cmd = std::string("'") + BLAST_HEADLESS_BIN + "' --quiet --frames 3 --documents '" + docs +
                      "' " + flags + " 2>/dev/null";
    ASSERT_EQ(testsupport::RunCommand(cmd).code, 0) << flags;
    // The system name occurs in the last set alone, so it marks the run that is expected to write:
    // the counter goes to 42 and the version to 0.0.42.
    bool debug = std::string(flags).find("Windows") != std::string::npos;
    EXPECT_EQ(ReadText(dev + "qzversion.txt"), debug ? "42" : "41") << flags;
    EXPECT_EQ(ReadText(dev + "Main-app.xml").find("Q.U.B. 0.0.42") != std::string::npos, debug) << flags;
  }
}

}  // namespace
