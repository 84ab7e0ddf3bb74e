// Runs the built headless driver as a player's session would: options, a script, screenshots.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Files.h"
#include "engine/Picture.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Each test puts together a shell command, runs the driver binary in a temporary folder and judges
// it from outside: by exit code, by the two output streams and by the files it leaves. Scripts and
// screenshots lie in that folder beside "docs", which the driver gets as its documents folder.
// Tests write a script first, then pass its path to Run, which hands back a Result. The tests
// expect exit code 0 from a finished run and 2 from bad options or a bad script.
struct Result {
  int exitCode = -1;
  std::string out, err;
};

class HeadlessDriver : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(Path("docs")); }

  std::string Path(const std::string& name) const { return dir_ / name; }

  std::string WriteScript(const std::string& name, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // driver finds the whole text. A name used again overwrites the earlier script.
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }

  // Runs the driver with the temporary documents folder; stdout and stderr apart.
  Result Run(const std::string& args) {
    // The args go in unquoted so that they split into words; a caller puts its own quotes around
    // paths and values with spaces.
    std::string cmd = std::string("'") + BLAST_HEADLESS_BIN + "' --documents '" + Path("docs") + "' " + args +
                      " 2>'" + Path("stderr.txt") + "'";
    testsupport::CommandRun run = testsupport::RunCommand(cmd);
    Result r;
    r.out = run.out;
    r.exitCode = run.code;
    // The shell empties this file at the start of each run, so a second Run in one test does not
    // see the first one's errors. If it can't be read, the errors count as empty.
    r.err = engine::ReadFile(Path("stderr.txt")).value_or("");
    return r;
  }

  testsupport::TempFolder dir_;
};

TEST_F(HeadlessDriver, RunsTheApplicationWithAScriptAndTakesScreenshots) {
  // Frame numbers may repeat, as 5 does here, but not go back. The comment and the blank line must
  // be skipped. Frame 8 lies within the 12 frames of the run, so mid.png comes from the script and
  // end.png from the option.
  std::string script = WriteScript("play.txt",
                                   "# the menu, poked at\n"
                                   "\n"
                                   "0 key-down 40\n"
                                   "1 key-up 40\n"
                                   "2 touch-began 100 50\n"
                                   "3 touch-moved 120 60\n"
                                   "4 touch-ended 120 60\n"
                                   "5 controller-added Test Pad\n"
                                   "5 control BUTTON_5 1\n"
                                   "6 wheel -1\n"
                                   "7 text name\n"
                                   "8 screenshot " +
                                       Path("mid.png") + "\n");
  Result r = Run("--resolution 320x200 --frames 12 --script '" + script + "' --screenshot '" +
                 Path("end.png") + "'");
  EXPECT_NE(r.out.find("[APP START pc]\n"), std::string::npos) << r.out;
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* name : {"mid.png", "end.png"}) {
    engine::Picture shot;
    std::string error;
    ASSERT_TRUE(engine::LoadPng(Path(name), shot, &error)) << error;
    // A desktop of 320 x 200 gives a window of 0.8 x 0.7 of it.
    ASSERT_EQ(shot.Width(), 256) << name;
    ASSERT_EQ(shot.Height(), 140) << name;
    // A new profile's first screen is the language choice, on the black stage.
    for (auto [x, y] : {std::pair{0, 0}, {255, 139}, {128, 136}}) {
      // The size checks above must stop the test first, since these points are inside only a 256 x
      // 140 picture: 255,139 is its last pixel.
      engine::Pixel p = shot.At(x, y);
      EXPECT_TRUE(p.r == 0 && p.g == 0 && p.b == 0)
          << name << " at " << x << "," << y << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
  }
}

TEST_F(HeadlessDriver, DrawingEveryFrameIsAnOptionThatChangesNoResult) {
  // Frames are drawn only for screenshots by default; the option draws each one, as the game
  // does, and the picture at the end is the same.
  for (const char* option : {"", "--draw-every-frame"}) {
    // An empty option points at its closing zero, so the first pass writes end.png and the second
    // end-every.png; both must survive for the comparison.
    std::string shot = Path(std::string("end") + (*option ? "-every" : "") + ".png");
    Result r = Run(std::string(option) + " --resolution 320x200 --frames 5 --screenshot '" + shot + "'");
    ASSERT_EQ(r.exitCode, 0) << option << ": " << r.err;
  }
  engine::Picture a, b;
  std::string error;
  ASSERT_TRUE(engine::LoadPng(Path("end.png"), a, &error)) << error;
  ASSERT_TRUE(engine::LoadPng(Path("end-every.png"), b, &error)) << error;
  // The loop below takes its bounds from the first picture and reads both, so the sizes must agree
  // before it starts.
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  int differ = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) differ += !(a.At(x, y) == b.At(x, y));
  EXPECT_EQ(differ, 0);
}

TEST_F(HeadlessDriver, PlatformAndQuietOptions) {
  Result r = Run("--platform android --frames 2");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The start line has to be the very first output, not merely somewhere in it.
  EXPECT_TRUE(r.out.starts_with("[APP START android]\n")) << r.out;
  r = Run("--quiet --frames 2");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(HeadlessDriver, QuitEndsTheRunSuccessfully) {
  // Nothing after the quit happens: the screenshot of frame 5 is never taken (it would fail
  // the run or leave a file).
  std::string script = WriteScript("quit.txt", "3 quit\n5 screenshot " + Path("late.png") + "\n");
  Result r = Run("--frames 10 --script '" + script + "'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(fs::exists(Path("late.png")));
}

TEST_F(HeadlessDriver, MalformedScriptLinesAreNamedByLine) {
  struct Case {
    std::string script;
    std::string message;  // part of the error, after "FILE:"
  } cases[] = {
      {"0 key-down\n", "1: key-down: takes 1 argument"},
      {"# fine\n0 key-down 65\nx key-up 65\n", "3: bad frame number"},
      {"0 jump 1\n", "1: unknown event \"jump\""},
      {"0 key-down A\n", "1: key-down: bad key code"},
      {"0 touch-began 1\n", "1: touch-began: takes 2 to 3 arguments"},
      {"0 touch-moved 1 two\n", "1: touch-moved: bad position"},
      {"0 wheel 1 2\n", "1: wheel: takes DY, or DY X Y"},
      {"0 text\n", "1: text: needs the text"},
      {"0 control AXIS_0\n", "1: control: takes 2 to 3 arguments"},
      {"0 screenshot\n", "1: screenshot: needs a file name"},
      {"0 quit now\n", "1: quit: takes 0 argument"},
      {"5 quit\n2 quit\n", "2: frame 2 comes after frame 5"},
      {"\n\n60 quit\n", "3: frame 60 is never run (--frames 60)"},
      {"0\n", "1: an event is missing"},
  };
  for (const Case& c : cases) {
    std::string script = WriteScript("bad.txt", c.script);
    // No --frames is given, so the case that names 60 also fixes the default length. Frames count
    // from 0, which makes 59 the last one run.
    Result r = Run("--script '" + script + "'");
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_NE(r.err.find("bad.txt:" + c.message), std::string::npos) << c.script << "\n" << r.err;
    // The empty output also shows that the script is checked to its end before the start: in "5
    // quit, 2 quit" only the second line is wrong.
    EXPECT_EQ(r.out, "") << "nothing runs after a bad script";
  }
}

// A seed and a script fix the whole run: two runs from a fresh user folder each print the same
// trace, screenshot and all.
TEST_F(HeadlessDriver, TheSameSeedAndScriptGiveTheSameTrace) {
  std::string script =
      WriteScript("play.txt", "0 key-down 13\n1 key-up 13\n4 touch-began 100 80\n5 touch-ended 100 80\n");
  auto once = [&] {
    // What the first run saved would otherwise be the second one's starting point. The script lies
    // outside docs and survives this.
    fs::remove_all(Path("docs"));
    fs::create_directories(Path("docs"));
    return Run("--seed 4242 --frames 20 --resolution 320x240 --script '" + script + "'");
  };
  // The two initialisers run in order, so the first run is over before the second clears the
  // folder they share.
  Result first = once(), second = once();
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // Two empty traces would be equal too and prove nothing.
  EXPECT_FALSE(first.out.empty());
  EXPECT_EQ(second.out, first.out);
}

TEST_F(HeadlessDriver, BadOptionsAreUsageErrors) {
  // The last seed is 2 to the power 64, one more than an unsigned 64-bit number holds.
  for (const char* args :
       {"--resolution 0x100", "--resolution 100", "--touch glove", "--platform ios", "--language english",
        "--frames -1", "--frames", "--wat", "--script /nonexistent/s.txt", "--data /nonexistent/data",
        "--seed", "--seed -1", "--seed 12x", "--seed 18446744073709551616"}) {
    // The args end the driver's command line, so a bare --frames or --seed really has no value
    // after it; the shell keeps the redirection to itself.
    Result r = Run(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_FALSE(r.err.empty()) << args;
  }
}

}  // namespace
