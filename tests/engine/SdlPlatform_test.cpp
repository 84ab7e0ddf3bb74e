/*
 * Checks the platform layer in two parts. The first tests call plain string functions with tables
 * and need no SDL subsystem. The others run through a fixture that starts SDL's video, builds one
 * SdlPlatform on it and takes both down in reverse order. Environment variables and trace capture
 * are changed through scoped helpers, so that one case does not leak into the next.
 */
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/Trace.h"
#include "support/Scoped.h"
#include "support/ScopedEnv.h"

namespace {

// Only the leading digits and dots of the release are kept, without a dot at the end:
// "6.1.0-18-amd64" gives 6.1.0 and "6.5." gives 6.5. If nothing is left, the platform name stands
// alone.
TEST(SdlPlatform, OsString) {
  struct Case {
    const char *platform, *release, *expected;
  } cases[] = {
      {"Linux", "6.1.0-18-amd64", "Linux 6.1.0"},
      {"Linux", "5.15.0", "Linux 5.15.0"},
      {"Linux", "6.5.", "Linux 6.5"},
      {"Linux", "", "Linux"},
      {"Linux", "rolling", "Linux"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::MakeOsString(c.platform, c.release), c.expected) << c.release;
}

// The part before "_" or "-" must be exactly two letters and is lowercased. Anything else, such as
// "C", "eng" or "1x", gives an empty string.
TEST(SdlPlatform, LanguageOfLocale) {
  struct Case {
    const char *locale, *expected;
  } cases[] = {
      {"ru", "ru"}, {"en_US", "en"}, {"pt-BR", "pt"}, {"DE", "de"},
      {"C", ""},    {"eng", ""},     {"", ""},        {"1x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::LanguageOfLocale(c.locale), c.expected) << c.locale;
}

// The scheme must be http or https in any letter case, with something after the slashes. A line
// break inside the address is enough to refuse it.
TEST(SdlPlatform, OnlyWebAddressesGoToTheBrowser) {
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://example.org/game", true},  {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG", true},       {"https://", false},
      {"file:///etc/passwd", false},       {"/usr/bin/xterm", false},
      {"javascript:alert(1)", false},      {"steam://run/1", false},
      {"https://example.org/\nrm", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::IsBrowserUrl(c.url), c.opened) << c.url;
}

// The rest needs SDL's video (the dummy driver under CTest).
class SdlPlatformWindow : public ::testing::Test {
 protected:
  // A skip here leaves platform_ null and the test body is not run, but GoogleTest still calls
  // TearDown.
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    platform_ = std::make_unique<engine::SdlPlatform>("android");
  }
  void TearDown() override {
    // The platform owns the SDL window, so it has to go before the video subsystem does.
    platform_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  std::unique_ptr<engine::SdlPlatform> platform_;
};

TEST_F(SdlPlatformWindow, ReportsWhatItWasGiven) {
  EXPECT_EQ(platform_->PlatformName(), "android");
  engine::Size desktop = platform_->DesktopResolution();
  EXPECT_GT(desktop.width, 0);
  EXPECT_GT(desktop.height, 0);
  std::string os = platform_->OsString();
  // Searching backwards from position 0 can only match at the start, so a result of 0 means the
  // string begins with SDL's platform name.
  EXPECT_EQ(os.rfind(SDL_GetPlatform(), 0), 0u) << os;
  std::string lang = platform_->SystemLanguage();
  ASSERT_EQ(lang.size(), 2u);
  // The casts matter because islower is undefined for a negative char.
  EXPECT_TRUE(std::islower(static_cast<unsigned char>(lang[0])) &&
              std::islower(static_cast<unsigned char>(lang[1])));
  EXPECT_FALSE(platform_->ExitRequested());
  // Exit only records the request. The process runs on, and whoever runs the main loop has to ask
  // ExitRequested.
  platform_->Exit();
  EXPECT_TRUE(platform_->ExitRequested());
}

// Every size change works on the window that already exists, so its pointer stays the same. The
// callback hears of real changes only: four calls leave three entries.
TEST_F(SdlPlatformWindow, SizingReusesTheOneWindow) {
  SDL_Window* window = platform_->Window();
  ASSERT_NE(window, nullptr);
  std::vector<engine::Size> told;
  platform_->onStageSize = [&](engine::Size s) { told.push_back(s); };

  platform_->SetWindowed(640, 480);
  EXPECT_EQ(platform_->Window(), window);
  EXPECT_FALSE(platform_->IsFullScreen());
  EXPECT_EQ(platform_->StageSize(), (engine::Size{640, 480}));
  platform_->SetWindowed(320, 200);
  EXPECT_EQ(platform_->Window(), window);
  EXPECT_EQ(platform_->StageSize(), (engine::Size{320, 200}));
  platform_->SetWindowed(320, 200);  // no change, nothing to tell

  platform_->SetFullScreen();
  EXPECT_EQ(platform_->Window(), window);
  EXPECT_TRUE(platform_->IsFullScreen());
  EXPECT_EQ(platform_->StageSize(), platform_->DesktopResolution());
  EXPECT_EQ(told, (std::vector<engine::Size>{{640, 480}, {320, 200}, platform_->DesktopResolution()}));
}

// SDL 2 can switch text input on by itself when video starts, so being off here is something the
// platform has to see to.
TEST_F(SdlPlatformWindow, TextInputIsOffUntilAsked) {
  EXPECT_FALSE(SDL_IsTextInputActive());
  platform_->SetTextInput(true);
  EXPECT_TRUE(SDL_IsTextInputActive());
  platform_->SetTextInput(false);
  EXPECT_FALSE(SDL_IsTextInputActive());
}

// The two settings are opposites: keeping the device awake means the screen saver is disabled.
TEST_F(SdlPlatformWindow, KeepAwake) {
  platform_->KeepAwake(true);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  platform_->KeepAwake(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(SdlPlatformWindow, SystemLanguageFollowsTheLocale) {
  // A deque builds each guard in place and does not move it when more are added, as a vector
  // might.
  std::deque<testsupport::ScopedEnv> locale;
  // All four are set, so that no value from the machine's own environment can win over the one
  // under test.
  for (const char* n : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) locale.emplace_back(n, "ru_RU.UTF-8");
  EXPECT_EQ(platform_->SystemLanguage(), "ru");
}

TEST_F(SdlPlatformWindow, DebuggerBuildNeedsADebugBuildAndTheVariable) {
  struct Case {
    const char* value;  // null: unset
    bool debugger;
  } cases[] = {{nullptr, false}, {"0", false}, {"yes", false}, {"1", true}};
  for (const Case& c : cases) {
    // The guard lasts for one turn of the loop, so each case starts from the surrounding
    // environment and not from the previous case.
    testsupport::ScopedEnv variable("BLAST_DEBUGGER",
                                    c.value ? std::optional<std::string>(c.value) : std::nullopt);
#ifdef NDEBUG
    EXPECT_FALSE(platform_->IsDebuggerBuild()) << "release builds never report it";
#else
    EXPECT_EQ(platform_->IsDebuggerBuild(), c.debugger) << (c.value ? c.value : "unset");
#endif
  }
}

TEST_F(SdlPlatformWindow, RefusedAddressIsTracedAndNotOpened) {
  testsupport::ScopedTraceCapture capture;
  platform_->OpenUrl("file:///etc/passwd");
  // The traced line says that an address was refused but does not contain it.
  EXPECT_EQ(engine::TakeTraceLines(), std::vector<std::string>{"[OPEN URL REFUSED]"});
}

}  // namespace
