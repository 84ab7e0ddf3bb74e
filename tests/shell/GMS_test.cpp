/*
 * Checks the game's start-up, the hand-overs between menu, game and editor, the loading overlay,
 * and exit and reset. The fixture lays down a small map tree, Start() runs the platform entry and
 * one frame, and the tests then step frames by hand and read the static state of GMS, PlayerData
 * and KBControl beside the children of the stage. The hooks menuStart, gameStart and editorStart
 * take the place of the real modes; where a test leaves one unset, the hand-over ends on an empty
 * stage named after the mode. A loop that needs several starts tears the fixture down and sets it
 * up again for each case.
 */
#include "shell/GMS.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "ShellFixture.h"
#include "engine/headless/HeadlessEngine.h"
#include "shell/ErrorCatch.h"
#include "shell/FlashLoad.h"

namespace {

using shelltest::ReadText;
using shelltest::WriteText;

// The tree holds two maps under herocon and one under QUICKjungle. A start on it makes herocon the
// current season, which the quick-game tests rely on.
class GMSTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    WriteText(app + "Maps/herocon/1.xml", "<map/>");
    WriteText(app + "Maps/herocon/2.xml", "<map/>");
    WriteText(app + "Maps/QUICKjungle/1.xml", "<map/>");
  }
  // The entry as the platform calls it, up to the first frame (the stage's activation).
  void Start(const std::string& platform = "pc") {
    Main::Start(platform);
    RunFrames(1);
  }
  engine::NativeStage& Stage() { return *engine::Get().stage; }
  // Looks the overlay up by name and gives null when none is on the stage; the tests take null as
  // the sign that its removal is finished.
  FlashLoad* Overlay() { return dynamic_cast<FlashLoad*>(Stage().GetChildByName(FlashLoad::NAME)); }
  // Counts by walking all the children, because a lookup by name yields a single child and would
  // hide a second overlay.
  int Overlays() {
    int n = 0;
    for (auto& child : Stage().Children()) n += child->name == FlashLoad::NAME;
    return n;
  }
  // Null as long as no error has been shown, so tests assert on it before reading its text.
  engine::NativeText* ErrorScreen() {
    return dynamic_cast<engine::NativeText*>(Stage().GetChildByName(ErrorCatch::NAME));
  }
  std::string ProfileElement(const std::string& name) {
    std::string text = ReadText(user + "md5.dat");
    size_t from = text.find("<" + name + ">");
    if (from == std::string::npos) return "<none>";
    // Steps over the name and its two angle brackets: for "GUI" that is 5 characters, landing on
    // the first one of the value.
    from += name.size() + 2;
    return text.substr(from, text.find("</" + name + ">") - from);
  }
};

// ---------------------------------------------------------------- zoom factors

TEST(GMSZoom, GameZoomOfALayoutHeight) {
  struct Case {
    double height;
    double pc, other;
  };
  // The second number is the zoom on the pc, the third elsewhere. Off the pc it is one step higher
  // for the same height, 5 against 6 at 720, but at 50 both stop at 1, the lowest zoom. Between
  // steps the zoom rounds down, so 756 still gives 5 on the pc.
  const Case cases[] = {{480, 3, 4}, {720, 5, 6}, {756, 5, 6}, {1080, 7, 8}, {50, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(GMS::GameScaleFor(c.height, true), c.pc) << c.height;
    EXPECT_EQ(GMS::GameScaleFor(c.height, false), c.other) << c.height;
  }
}

TEST(GMSZoom, InterfaceZoomFromTheStoredOne) {
  struct Case {
    double stored, height, inUse, storedAfter;
  };
  const double NaN = std::nan("");
  // The largest zoom allowed is the height over 120, rounded down but at least 1: 6 at 720, 5 at
  // 700, 1 at 119. A stored value above that, below 1 or not a number is replaced by the largest.
  // One that fits is only rounded for use, so 2.5 runs as 3 and stays stored as 2.5, while 5.5 on
  // 700 exceeds 5 and is overwritten.
  const Case cases[] = {
      {6, 720, 6, 6}, {7, 720, 6, 6},     {NaN, 720, 6, 6}, {0, 720, 6, 6}, {0.5, 720, 6, 6},
      {0, 100, 1, 1}, {2.5, 720, 3, 2.5}, {5.5, 700, 5, 5}, {1, 119, 1, 1},
  };
  for (const Case& c : cases) {
    // The function writes a replaced zoom back through its argument, so it gets a copy and the
    // table keeps the original for the failure message.
    double stored = c.stored;
    EXPECT_EQ(GMS::GameGuiScaleFor(stored, c.height), c.inUse) << c.stored << " on " << c.height;
    EXPECT_EQ(stored, c.storedAfter) << c.stored << " on " << c.height;
  }
}

// ---------------------------------------------------------------- start-up

TEST_F(GMSTest, StartUpSizesTheWindowAndDerivesTheZooms) {
  struct Case {
    std::string platform;
    engine::Size desktop;
    const char* fs;
    bool debugger;
    std::string os;
    engine::Size layout;
    bool fullScreen;
    double gameScale;
    bool debug;
  };
  // A pc window takes 80% of the desktop's width and 70% of its height, rounded down: 1280x1024
  // gives 1024 and 716.8, so 716. With fs at 1, or on android whatever fs says, the layout is the
  // whole desktop. A debugger counts only together with Windows 7, as the last row shows; then the
  // layout is 1280x720 even with fs at 1, and the zoom is 6, not the 5 that the pc has at this
  // height.
  const Case cases[] = {
      {"pc", {1920, 1080}, "0", false, "Linux", {1536, 756}, false, 5, false},
      {"pc", {1920, 1080}, "1", false, "Linux", {1920, 1080}, true, 7, false},
      {"pc", {1280, 1024}, "0", false, "Linux", {1024, 716}, false, 4, false},
      {"android", {1280, 720}, "0", false, "Linux", {1280, 720}, true, 6, false},
      {"pc", {1920, 1080}, "1", true, "Windows 7", {1280, 720}, false, 6, true},
      {"pc", {1920, 1080}, "0", true, "Linux", {1536, 756}, false, 5, false},
  };
  for (const Case& c : cases) {
    // gtest has already set the fixture up once, so each case first closes the previous set-up and
    // starts from fresh state.
    TearDown();
    SetUp();
    // The desktop, the debugger flag, the system name and the profile must be in place before
    // Start, which derives the window and the zooms from them.
    Platform().desktop = c.desktop;
    Platform().debugger = c.debugger;
    Platform().os = c.os;
    std::string fs = c.fs;
    WriteText(user + "md5.dat", "<player>\n<fs>" + fs + "</fs>\n</player>");
    int builds = 0;
    GMS::buildNumberTool = [&] { ++builds; };
    Start(c.platform);
    std::string label = c.platform + " " + fs + " " + c.os;
    EXPECT_EQ(Platform().StageSize(), c.layout) << label;
    EXPECT_EQ(Platform().IsFullScreen(), c.fullScreen) << label;
    EXPECT_EQ(GMS::screenX, c.layout.width) << label;
    EXPECT_EQ(GMS::screenY, c.layout.height) << label;
    EXPECT_EQ(Stage().StageHeight(), c.layout.height) << label;
    EXPECT_EQ(GMS::GAME_SCALE, c.gameScale) << label;
    EXPECT_EQ(GMS::REAL_BIT_SIZE, c.gameScale * 16) << label;
    // This zoom is not rounded, 756 / 160 being 4.725, while the one below is rounded down: 756 /
    // 120 is 6.3 and gives 6.
    EXPECT_DOUBLE_EQ(GMS::GUI_SCALE, c.layout.height / 160.0) << label;
    EXPECT_EQ(GMS::GAMEGUI_SCALE, std::floor(c.layout.height / 120.0)) << label;
    EXPECT_EQ(GMS::DEBUG, c.debug) << label;
    EXPECT_EQ(Traced("[ DEBUG SCALE 8 ]"), c.debug) << label;
    // The build number tool runs once in a debug start and not at all otherwise.
    EXPECT_EQ(builds, c.debug ? 1 : 0) << label;
  }
}

TEST_F(GMSTest, FirstStartInOrderAndOnToTheMenu) {
  Start();
  EXPECT_EQ(GMS::FILEPATH, docs + "tamsu/Blastmire/");
  EXPECT_EQ(GMS::PLATFORM, "pc");
  EXPECT_EQ(Main::STAGE, engine::Get().stage);
  EXPECT_EQ(Stage().color, 0xA81F00u);
  EXPECT_TRUE(Platform().awake);
  EXPECT_TRUE(SeasonInformer::Active);
  EXPECT_EQ(SeasonInformer::currentSeason->name, "herocon");
  EXPECT_EQ(PlayerData::KeyBoardInput, KBControl::DefaultKeys());
  // No zoom was stored, so the profile receives the largest one for the 756 high window.
  EXPECT_EQ(ProfileElement("GUI"), "6");
  // The order is up, down, left, right, jump, fire, hero: W, S, A, D, space, F and E.
  EXPECT_EQ(ProfileElement("Keys"), "87,83,65,68,32,70,69");
  EXPECT_EQ(ProfileElement("language"), "en");
  auto lines = Lines();
  // Gives the position of a trace line. One that was never traced counts as past the end, so a
  // missing left-hand line fails the comparisons below.
  auto at = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
  };
  // The profile has to be read before the display is set up, since it holds the full-screen flag
  // and the stored interface zoom.
  EXPECT_LT(at("[READ PLAYER DATA]"), at("[DISPLAY 1536x756 game zoom 5 interface zoom 6]"));
  EXPECT_LT(at("[DISPLAY 1536x756 game zoom 5 interface zoom 6]"), at("[EMPTY STAGE] menu (\"\")"));
  ASSERT_EQ(Stage().GpuStages().size(), 1u);
  EXPECT_EQ(Stage().GpuStages()[0]->name, "menu");
  EXPECT_TRUE(KBControl::active);
  EXPECT_FALSE(KBControl::game);
  // After the first frame the empty menu stage has already asked for the overlay's removal, but
  // that takes three frames, so it is still on the stage here.
  EXPECT_TRUE(Overlay()->Closing());
  RunFrames(3);
  EXPECT_EQ(Overlay(), nullptr);
}

// What a damaged or hostile user folder and data tree may hold: FIFOs and links to an endless
// device named like the files start-up reads, and the temporaries of saves killed midway. The
// start neither hangs nor runs out of memory, and clears the temporaries of runs that are gone.
TEST_F(GMSTest, StartUpReadsRegularFilesOnlyAndClearsStaleSaves) {
  // The name of a save's temporary carries a process id. A child that has exited and been waited
  // for supplies an id whose process is certainly gone.
  pid_t gone = ::fork();
  // _exit leaves without running the exit handlers or flushing the buffers that the child
  // inherited from the test program.
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  std::string stale = std::string(engine::kSaveTemporaryPrefix) + std::to_string(gone) + "-Qw12Er";
  WriteText(user + stale, std::string(4096, 'p'));
  WriteText(user + "MyHeroes/" + stale, "h");
  WriteText(user + "MyMaps/Mine.xml", "<map/>");
  std::filesystem::create_directories(app + "Lang");
  // Opening a FIFO for reading blocks until a writer comes, and reading /dev/zero never reaches an
  // end. A start that opened either like an ordinary file would hang or fill the memory.
  ASSERT_EQ(::mkfifo((user + "MyMaps/info.xml").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", (user + "MyMaps/myinfo.xml").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/zero", (user + "MyMaps/2.xml").c_str()), 0);
  ASSERT_EQ(::mkfifo((app + "Lang/menu.xml").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((app + "Maps/herocon/info.xml").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((user + "heroes.dat").c_str(), 0600), 0);

  Start();
  // One temporary lay in the user folder itself and one in MyHeroes, so the sweep has to reach the
  // subfolder as well.
  EXPECT_TRUE(Traced("[STALE SAVES REMOVED 2]"));
  EXPECT_FALSE(engine::FileExists(user + stale));
  EXPECT_FALSE(engine::FileExists(user + "MyHeroes/" + stale));
  auto own = SeasonInformer::GetSeason("MyMaps");
  ASSERT_TRUE(own);
  // Only the regular Mine.xml becomes an episode, lower-cased and without its extension; the link
  // named 2.xml does not, though its name would fit.
  EXPECT_EQ(own->epNames, std::vector<std::string>{"mine"});
  EXPECT_EQ(ProfileElement("language"), "en");
}

TEST_F(GMSTest, AStoredZoomIsKeptOrReplacedAndTheZoomInUseIsSaved) {
  // With fs at 1 the layout is 720 high and the largest zoom is 6. Too large a value, an empty one
  // and one that is no number all end as 6. For 2.5 the profile receives 3, because the start
  // saves the zoom in use and not the stored one.
  const std::pair<const char*, const char*> cases[] = {
      {"6", "6"}, {"7", "6"}, {"", "6"}, {"x", "6"}, {"2.5", "3"}};
  for (auto [stored, saved] : cases) {
    TearDown();
    SetUp();
    Platform().desktop = {1280, 720};
    WriteText(user + "md5.dat", std::string("<player>\n<fs>1</fs>\n<GUI>") + stored + "</GUI>\n</player>");
    Start();
    EXPECT_EQ(ProfileElement("GUI"), saved) << stored;
  }
}

TEST_F(GMSTest, ASecondRunReusesTheWindowAndKeepsTheCatalogue) {
  Start();
  RunFrames(3);
  // Noted before the second run, so that key listeners registered twice would show as a larger
  // count.
  size_t keyListeners = engine::Get().input.keys.Size();
  size_t seasons = SeasonInformer::seasons.size();
  // This season appears after the first start. The unchanged count further down shows that a
  // second run does not scan the maps again.
  WriteText(app + "Maps/QUICKodyssey/1.xml", "<map/>");
  // The settings screen switches to full screen.
  PlayerData::FS = 1;
  PlayerData::Save();
  // Set by hand to show that a second run leaves the last screen alone, so the player can return
  // to the settings.
  shell::MenuRoute::LASTSCREEN = "menu.settings";
  GMS::Run("pc");
  EXPECT_TRUE(Platform().IsFullScreen());
  EXPECT_EQ(GMS::screenY, 1080);
  EXPECT_EQ(GMS::GAME_SCALE, 7);
  EXPECT_EQ(SeasonInformer::seasons.size(), seasons);
  EXPECT_EQ(engine::Get().input.keys.Size(), keyListeners);
  EXPECT_EQ(Stage().GpuStages().size(), 1u);
  EXPECT_EQ(Overlays(), 1);
  EXPECT_EQ(shell::MenuRoute::LASTSCREEN, "menu.settings");
  RunFrames(3);
  EXPECT_EQ(Overlays(), 0);
}

TEST_F(GMSTest, AFailureBeforeTheMenuShowsTheErrorScreen) {
  // The build number tool is called only in debug mode, which needs both of these, so without them
  // the throwing hook would not run.
  Platform().debugger = true;
  Platform().os = "Windows 7";
  GMS::buildNumberTool = [] { throw std::runtime_error("version file locked"); };
  bool menu = false;
  GMS::menuStart = [&](const std::string&) { menu = true; };
  Start();
  ASSERT_NE(ErrorScreen(), nullptr);
  // The message appears twice, first in capitals and then as it was thrown.
  EXPECT_NE(ErrorScreen()->Text().find("> GMS ERROR: VERSION FILE LOCKED\n> GMS error: version file locked"),
            std::string::npos);
  EXPECT_FALSE(menu);
}

// ---------------------------------------------------------------- hand-overs

TEST_F(GMSTest, MenuStartGetsTheScreenWithInputOffAndTheOverlayUp) {
  Start();
  RunFrames(3);
  // A dash cannot be mistaken for a real argument, whereas an empty string is one that RunMenu may
  // pass on.
  std::string asked = "-";
  bool inputDuring = true;
  int overlaysDuring = 0;
  // The hook records the gate and the overlay at the moment it is called, which is what a real
  // menu would find when it starts.
  GMS::menuStart = [&](const std::string& screen) {
    asked = screen;
    inputDuring = KBControl::active;
    overlaysDuring = Overlays();
  };
  // Turned on first, so the check below proves that RunMenu switches the key mode back to the
  // menus.
  KBControl::game = true;
  GMS::RunMenu("menu.play");
  EXPECT_EQ(asked, "menu.play");
  EXPECT_FALSE(inputDuring);
  EXPECT_EQ(overlaysDuring, 1);
  EXPECT_FALSE(KBControl::game);
  EXPECT_TRUE(Stage().GpuStages().empty());  // the empty stage is gone once the real menu runs
}

TEST_F(GMSTest, AnErrorInTheMenuStartShowsTheErrorScreenOverTheOverlay) {
  Start();
  RunFrames(3);
  // The Cyrillic letters check that the capitals line is converted by character and not only for
  // ASCII.
  GMS::menuStart = [](const std::string&) { throw std::runtime_error("Menu atlas missing: Ёж"); };
  GMS::RunMenu("");
  ASSERT_NE(ErrorScreen(), nullptr);
  EXPECT_EQ(ErrorScreen()->Text(),
            "> Oops!\n\n> Some error! Please send screen or text to bugs@blastmire.example\n\n\n"
            "> GMS ERROR: MENU ATLAS MISSING: ЁЖ\n> GMS error: Menu atlas missing: Ёж");
  EXPECT_EQ(ErrorScreen()->backgroundColor, 0x007EB4u);
  EXPECT_EQ(ErrorScreen()->color, 0xFFFFFFu);
  EXPECT_EQ(ErrorScreen()->fontSize, 15);
  EXPECT_EQ(ErrorScreen()->Width(), Stage().StageWidth());
  // The last child is drawn on top, so the error text covers the overlay, which stays up beneath
  // it.
  EXPECT_EQ(Stage().GetChildIndex(ErrorScreen()), Stage().NumChildren() - 1);
  EXPECT_FALSE(KBControl::active);
  // Ten frames are far more than a removal takes, so an overlay still present was never told to
  // close.
  RunFrames(10);
  EXPECT_EQ(Overlays(), 1);
  EXPECT_NE(ErrorScreen(), nullptr);
}

TEST_F(GMSTest, GameEpisodesForNextLevelAndRestart) {
  Start();
  RunFrames(3);
  std::vector<std::pair<std::string, int>> started;
  GMS::gameStart = [&](const std::string& season, int episode) { started.push_back({season, episode}); };
  shell::MenuRoute::screen = "menu.seasons";
  // Only "nextlevel" moves the episode. It goes from 1 to 2 on the first call, the next two calls
  // start 2 again, and the random "nextlevel" takes it to 3 although that mode is handed an empty
  // season and episode 0.
  PlayerData::GAME_episode = 1;

  GMS::RunGame("quick", "nextlevel");
  GMS::RunGame("quick", "restart");
  GMS::RunGame("quick", "");
  GMS::RunGame("random", "nextlevel");
  GMS::RunGame("random", "restart");
  EXPECT_EQ(started, (std::vector<std::pair<std::string, int>>{
                         {"herocon", 2}, {"herocon", 2}, {"herocon", 2}, {"", 0}, {"", 0}}));
  EXPECT_EQ(PlayerData::GAME_episode, 3);  // "nextlevel" counts in random mode too
  EXPECT_EQ(GMS::GAME_MODE, "random");
  EXPECT_TRUE(Traced("[QUICK GAME RUN] [herocon ep:2]"));
  EXPECT_EQ(shell::MenuRoute::LASTSCREEN, "menu.seasons");
  EXPECT_TRUE(KBControl::game);
  EXPECT_FALSE(KBControl::active);
  EXPECT_EQ(GMS::GOOGLE_PLAY, nullptr);
  // The hook did nothing, so the overlay is still up and the input still off: RunGame leaves both
  // for the started mode to change.
  EXPECT_EQ(Overlays(), 1);
}

TEST_F(GMSTest, WithoutTheModeStartsEachHandOverEndsOnAnEmptyStage) {
  Start();
  RunFrames(3);
  SeasonInformer::currentSeason = SeasonInformer::GetSeason("QUICKjungle");
  GMS::RunGame("quick", "nextlevel");
  EXPECT_TRUE(Traced("[EMPTY STAGE] game (\"QUICKjungle\", 2)"));
  ASSERT_EQ(Stage().GpuStages().size(), 1u);
  EXPECT_EQ(Stage().GpuStages()[0]->name, "game");
  // An empty stage for the game or the menu opens the input gate, as no real mode is there to do
  // it.
  EXPECT_TRUE(KBControl::active);
  RunFrames(3);
  EXPECT_EQ(Overlays(), 0);

  GMS::RunEditor(-1, "New map");
  EXPECT_TRUE(Traced("[EMPTY STAGE] editor (-1, \"New map\")"));
  EXPECT_EQ(Stage().GpuStages()[0]->name, "editor");
  EXPECT_FALSE(KBControl::active);  // the editor works without keys
  EXPECT_TRUE(KBControl::game);     // and leaves the key mode alone

  GMS::RunMenu("menu.main");
  EXPECT_TRUE(Traced("[EMPTY STAGE] menu (\"menu.main\")"));
  EXPECT_EQ(Stage().GpuStages().size(), 1u);
}

TEST_F(GMSTest, QuickGameWithNoSeasonShowsTheErrorScreen) {
  // Removed before Start, so the season scan finds no maps and there is no current season for the
  // quick game.
  std::filesystem::remove_all(app + "Maps");
  Start();
  GMS::RunGame("quick", "");
  ASSERT_NE(ErrorScreen(), nullptr);
  EXPECT_NE(ErrorScreen()->Text().find("GMS error: no season to play"), std::string::npos);
}

TEST_F(GMSTest, EditorStartGetsItsArguments) {
  Start();
  std::pair<int, std::string> asked{0, "-"};
  GMS::editorStart = [&](int map, const std::string& name) { asked = {map, name}; };
  GMS::RunEditor(3);
  // The name was left out of the call and arrives as an empty string.
  EXPECT_EQ(asked, (std::pair<int, std::string>{3, ""}));
  EXPECT_FALSE(KBControl::active);
}

// ---------------------------------------------------------------- the overlay

TEST_F(GMSTest, OneOverlayAtATimeAndItsTiming) {
  // There is no Start in this test, so it supplies the stage and the layout size that the overlay
  // is built from.
  Main::STAGE = engine::Get().stage;
  GMS::screenX = 800;
  GMS::screenY = 600;
  // The counter is static and keeps growing, so the test compares against this value instead of a
  // fixed number.
  int collections = GMS::memoryCollections;
  GMS::LoadScreen(false);  // none up: nothing, and no collection
  EXPECT_EQ(GMS::memoryCollections, collections);

  GMS::LoadScreen(true);
  GMS::LoadScreen(true);
  ASSERT_EQ(Overlays(), 1);
  FlashLoad* overlay = Overlay();
  ASSERT_EQ(overlay->NumChildren(), 3);
  auto* back = dynamic_cast<engine::Quad*>(overlay->GetChildAt(0));
  auto* track = dynamic_cast<engine::Quad*>(overlay->GetChildAt(1));
  auto* bar = dynamic_cast<engine::Quad*>(overlay->GetChildAt(2));
  EXPECT_EQ(back->color, 0xA81F00u);
  EXPECT_EQ(back->LocalBounds().width, 1920);  // the whole screen, not the window
  EXPECT_EQ(back->LocalBounds().height, 1080);
  EXPECT_EQ(track->color, 0x440D00u);
  EXPECT_EQ(bar->color, 0xFFEDCBu);
  // The track is 30 high and centred in the 600 high layout, so its top is half the height less
  // 15.
  EXPECT_FLOAT_EQ(track->y, 300 - 15);
  EXPECT_FLOAT_EQ(track->LocalBounds().height, 30);
  EXPECT_FLOAT_EQ(bar->LocalBounds().width, 800);

  // The bar grows by a tenth a frame and starts again past the end.
  EXPECT_EQ(overlay->BarScale(), 0);
  RunFrames(10);
  // Ten steps of a tenth do not add up to exactly 1 in floating point, hence the tolerance; the
  // eleventh frame passes the end and the bar returns to 0.
  EXPECT_NEAR(overlay->BarScale(), 1.0, 1e-4);
  RunFrames(1);
  EXPECT_EQ(overlay->BarScale(), 0);
  // Brings the bar to about 0.4, so that its jump to 1 on closing can be seen.
  RunFrames(4);

  GMS::LoadScreen(false);
  EXPECT_EQ(GMS::memoryCollections, collections + 1);
  // Closing fills the bar at once. The first frame empties it, the second still shows the overlay
  // and the third takes it off the stage.
  EXPECT_EQ(overlay->BarScale(), 1);
  RunFrames(1);
  EXPECT_EQ(overlay->BarScale(), 0);
  RunFrames(1);
  EXPECT_EQ(Overlays(), 1);
  RunFrames(1);
  EXPECT_EQ(Overlays(), 0);
}

TEST_F(GMSTest, AHandOverDuringTheRemovalKeepsTheOverlay) {
  Main::STAGE = engine::Get().stage;
  GMS::LoadScreen(true);
  GMS::LoadScreen(false);
  // Two of the three removal frames have passed, so without the next call the following frame
  // would remove the overlay.
  RunFrames(2);
  GMS::LoadScreen(true);  // the next mode is on its way: the overlay stays
  RunFrames(5);
  EXPECT_EQ(Overlays(), 1);
  GMS::LoadScreen(false);
  RunFrames(3);
  EXPECT_EQ(Overlays(), 0);
}

// ---------------------------------------------------------------- exit and reset

TEST_F(GMSTest, CloseGameSavesAndExits) {
  Start();
  PlayerData::SCORE = 777;
  GMS::CloseGame();
  EXPECT_TRUE(Platform().ExitRequested());
  // Clears the values in memory, so the 777 read afterwards can only come from the saved file.
  PlayerData::Reset();
  PlayerData::Load();
  EXPECT_EQ(PlayerData::SCORE, 777);
}

TEST_F(GMSTest, ResetAppDeletesTheUserFolderAndTheNextStartIsAFirstStart) {
  Start();
  PlayerData::FIRSTRUN = false;
  PlayerData::SCORE = 99;
  PlayerData::Save();
  WriteText(user + "MyMaps/Mine.xml", "<map/>");
  engine::Get().secrets->Set("blastmire.gtoken", "OLD-ACCESS");
  engine::Get().secrets->Set("blastmire.grtoken", "OLD-REFRESH");
  GMS::ResetApp();
  EXPECT_TRUE(Platform().ExitRequested());
  // The tokens live outside the folder and go too: the fresh profile is signed out.
  EXPECT_FALSE(engine::Get().secrets->Get("blastmire.gtoken"));
  EXPECT_FALSE(engine::Get().secrets->Get("blastmire.grtoken"));
  EXPECT_TRUE(PlayerData::GRTOKEN.empty());
  EXPECT_FALSE(engine::FolderExists(user));
  PlayerData::Save();  // whatever still runs before the exit writes nothing
  EXPECT_FALSE(engine::FolderExists(user));

  // The next start, on the same documents folder.
  shelltest::ResetShell();
  engine::Install(engine::CreateHeadlessEngine("pc", {1920, 1080}));
  Start();
  EXPECT_TRUE(PlayerData::FIRSTRUN);
  // The first-start score and not the 99 saved earlier, so nothing of the old profile survived.
  EXPECT_EQ(PlayerData::SCORE, 50000);
  EXPECT_TRUE(engine::FileExists(user + "md5.dat"));
}

TEST_F(GMSTest, ARefusedResetKeepsTheGameRunningWithItsFolderAndTokens) {
  Start();
  PlayerData::SCORE = 99;
  PlayerData::Save();
  engine::Get().secrets->Set("blastmire.grtoken", "OLD-REFRESH");
  const std::string folder = GMS::FILEPATH;
  // The path now leads to the parent of the game's folder, and a recursive delete there would take
  // other data too. ResetApp must refuse before it touches the folder or the tokens, and must not
  // request the exit.
  GMS::FILEPATH = folder + "../";  // no longer the game's own folder
  EXPECT_FALSE(GMS::ResetApp());
  GMS::FILEPATH = folder;
  EXPECT_FALSE(Platform().ExitRequested());
  EXPECT_TRUE(engine::Get().secrets->Get("blastmire.grtoken"));
  EXPECT_TRUE(engine::FileExists(user + "md5.dat"));
  PlayerData::SCORE = 100;
  EXPECT_TRUE(PlayerData::Save()) << "the profile still saves";
  // Emptied and loaded again to prove that saving still reaches the disk after the refusal.
  PlayerData::Reset();
  PlayerData::Load();
  EXPECT_EQ(PlayerData::SCORE, 100);
}

}  // namespace
