// The desktop game on a machine without a display: it says so and stops, before it touches the
// user folder, instead of running unseen on a driver that shows nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

TEST(DesktopGame, WithoutADisplayItSaysSoAndExitsWithAnError) {
  testsupport::TempFolder home;
  // No X11 or Wayland session and no driver asked for; `timeout` ends a game that would run on.
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy HOME='" +
                        home.Path() + "' XDG_DOCUMENTS_DIR='" + home.Path() + "/docs' timeout 20 '" +
                        BLAST_GAME_BIN + "' 2>&1";
  testsupport::CommandRun run = testsupport::RunCommand(command);
  EXPECT_EQ(run.code, 1) << run.out;  // 124 would be the timeout
  EXPECT_NE(run.out.find("blastmire: no display was found"), std::string::npos) << run.out;
  EXPECT_FALSE(std::filesystem::exists(home / "docs")) << "the user folder was touched";
}

// The level options are checked before anything starts, as the headless driver checks them.
TEST(DesktopGame, BadLevelOptionsExitWith2BeforeAnythingStarts) {
  const char* cases[] = {
      "--game herocon", "--game herocon x", "--random",         "--random 1 --game herocon 1",
      "--size 3",       "--seed x",         "--trace-bodies 5", "--editor a --game herocon 1"};
  for (const char* args : cases) {
    testsupport::CommandRun run =
        testsupport::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 '" +
                                std::string(BLAST_GAME_BIN) + "' " + args + " 2>&1");
    EXPECT_EQ(run.code, 2) << args << "\n" << run.out;
    EXPECT_NE(run.out.find("usage:"), std::string::npos) << args;
  }
}

}  // namespace
