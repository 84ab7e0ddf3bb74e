// The road into play: the disclaimer, the main menu with its first-start question, the play menu
// with the face strip, the season cards and their episodes, the generator and the about screens.
#include <algorithm>
#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/Picture.h"
#include "engine/Utf8.h"
#include "game/Controller.h"
#include "game/logic/Logic.h"
#include "game/mode/AsGame.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/MultiSlider.h"
#include "menu/controls/SeasonCover.h"
#include "menu/controls/SmallHeroIcon.h"
#include "menu/controls/vSwitcher.h"
#include "menu/popups/PopEpisodes.h"
#include "menu/popups/PopFaces.h"
#include "menu/popups/PopUpButton.h"
#include "menu/screens/AboutGame.h"
#include "menu/screens/Disclaimer.h"
#include "menu/screens/MainMenu.h"
#include "menu/screens/MapGenerator.h"
#include "menu/screens/Play.h"
#include "menu/screens/Seasons.h"
#include "shell/PlayerOwnHeroes.h"
#include "shell/TextUtil.h"
#include "shell/iSeason.h"

namespace menutest {
namespace {

// These go to Key() as plain codes: 83 and 70 are the letters S and F. In the tests below the
// first moves the focus and the second enters the focused item, so kFire follows a kDown where
// nothing has the focus yet.
constexpr uint32_t kEscape = 27, kDown = 83, kFire = 70;

// Fixture for driving the menus by taps, keys and routes. Its recorder stands in for the game, so
// a test reads in `played` what would have been started instead of running a level. The search
// helpers hand out borrowed raw pointers into the stage: after a navigation, look the object up
// again rather than keep the old pointer.
class RoadScreens : public MenuTest {
 protected:
  // The base set-up runs first, so the recorder installed after it is the one in place when the
  // test body starts. The lambda captures this fixture and must not be called once the test object
  // is gone.
  void SetUp() override {
    MenuTest::SetUp();
    GMS::gameStart = [this](const std::string& season, int episode) {
      played.push_back(season + ":" + std::to_string(episode));
    };
  }
  // Seasons::movie is static and outlives a test. Putting the path back here rather than in the
  // test that changes it also covers a test body left early by a failed ASSERT.
  void TearDown() override {
    Seasons::movie = "Data/Textures/Covers/covers";
    MenuTest::TearDown();
  }

  // Looks at the direct children of the menu stage and returns the first that is a T or derives
  // from it. The result is null when there is no stage or no such child, which is how the tests
  // check that a screen has gone.
  template <class T>
  static T* Screen() {
    for (int i = 0; StGUI::STAGE && i < StGUI::STAGE->NumChildren(); ++i)
      if (auto* s = dynamic_cast<T*>(StGUI::STAGE->GetChildAt(i))) return s;
    return nullptr;
  }
  // Searches the whole tree below `in`, depth first: a child is tested before its own descendants,
  // and one branch is finished before the next begins. A null `in` means the menu stage, and the
  // result is null if that is missing too. Use it for pop-ups and other objects that need not be
  // direct children of the stage.
  template <class T>
  static T* FindType(engine::Sprite* in = nullptr) {
    if (!in) in = StGUI::STAGE.get();
    for (int i = 0; in && i < in->NumChildren(); ++i) {
      engine::DisplayObject* c = in->GetChildAt(i);
      if (auto* t = dynamic_cast<T*>(c)) return t;
      if (auto* s = dynamic_cast<engine::Sprite*>(c))
        if (T* found = FindType<T>(s)) return found;
    }
    return nullptr;
  }
  // The loading overlay is looked up by name on Main::STAGE, whereas the screen helpers search
  // StGUI::STAGE.
  static bool OverlayUp() { return Main::STAGE->GetChildByName(FlashLoad::NAME) != nullptr; }

  // Opens the season screen and runs until its cards are there and the overlay has gone.
  Seasons* OpenSeasons() {
    GUI::NavigateTo("menu.seasons");
    // The cards are built some frames after the navigation, so the wait needs the screen, its
    // carousel and the end of the overlay, tested in that order because a missing screen has no
    // carousel to ask. It gives up after 150 frames, 2.5 seconds at 60 a second, and returns what
    // is there. Callers therefore still have to check the screen and its carousel.
    for (int i = 0; i < 150 && (!Screen<Seasons>() || !Screen<Seasons>()->Carousel() || OverlayUp()); ++i)
      RunFrames(1);
    return Screen<Seasons>();
  }
  // A null entry becomes "(none)", so a bad focus list shows up as a readable mismatch instead of
  // a crash.
  static std::vector<std::string> Names(const std::vector<engine::DisplayObject*>& list) {
    std::vector<std::string> out;
    for (auto* o : list) out.push_back(o ? o->name : "(none)");
    return out;
  }

  // One "season:episode" entry per game start, in order, such as "herocon:3". Each test gets a
  // fresh fixture, so the list starts empty.
  std::vector<std::string> played;
};

// ----- the disclaimer ------------------------------------------------------------------------------

TEST_F(RoadScreens, TheDisclaimerShowsTheLogoForTwoSecondsByTouchOrByTheEnterAction) {
  // Both ways of leaving the disclaimer must lead to the same logo and the same main menu.
  // GUI::Clean() at the end of a pass lets the next one start from nothing.
  for (bool byTouch : {true, false}) {
    SCOPED_TRACE(byTouch ? "touch" : "enter");
    Start("disclaimer");
    ASSERT_TRUE(Screen<Disclaimer>());
    EXPECT_EQ(GUI::stage->color, 0x000000u);
    EXPECT_FALSE(Find("redlight"));
    ASSERT_EQ(Names(GUI::KEYER->Inputs()), std::vector<std::string>{"ok"});
    if (byTouch) {
      TapOn(Find("ok"));
    } else {
      Key(kDown);
      Key(kFire);
      Key(kFire);  // a second press finds no stale list
    }
    EXPECT_FALSE(Screen<Disclaimer>());
    ASSERT_TRUE(Screen<MakerLogo>());
    EXPECT_TRUE(GUI::KEYER->Inputs().empty());
    // The two waits close in on the two seconds from both sides: at 60 frames a second, 115 frames
    // fall just short of them and 125 come to 2.08 seconds. A timer that is clearly too short
    // fails the first check, one that is too long the second.
    RunFrames(115);  // 1.92 s
    EXPECT_TRUE(Screen<MakerLogo>());
    RunFrames(10);
    EXPECT_FALSE(Screen<MakerLogo>());
    EXPECT_EQ(GUI::screen, "menu.main");
    EXPECT_TRUE(Screen<MainMenu>());
    GUI::Clean();
  }
}

TEST_F(RoadScreens, ALogoTakenAwayEarlyLeadsNowhereAndDebugModeIsQuick) {
  Start("disclaimer");
  // The back route is set to something other than menu.main, where the logo leads by itself. If
  // the timer still fired after the logo had gone, the screen would change and show it. The 200
  // frames below last 3.3 seconds, well past the logo's two.
  GUI::backscreen = "menu.aboutgame";
  TapOn(Find("ok"));
  MakerLogo* logo = Screen<MakerLogo>();
  ASSERT_TRUE(logo && logo->Ticking());
  Key(kEscape);  // the back action leaves the logo
  EXPECT_EQ(GUI::screen, "menu.aboutgame");
  RunFrames(200);
  EXPECT_EQ(GUI::screen, "menu.aboutgame") << "the logo's timer outlived it";
  GUI::Clean();

  GMS::DEBUG = true;
  Start("disclaimer");
  TapOn(Find("ok"));
  ASSERT_TRUE(Screen<MakerLogo>());
  // Six frames are a tenth of a second, far below the normal two seconds, so arriving in the main
  // menu by now shows the shortened wait of debug mode.
  RunFrames(6);
  EXPECT_EQ(GUI::screen, "menu.main");
  GMS::DEBUG = false;
}

// ----- the main menu -------------------------------------------------------------------------------

TEST_F(RoadScreens, TheFirstStartAsksAboutTheControlsOnceAndOnlyOnThePc) {
  for (const std::string platform : {"pc", "android"}) {
    SCOPED_TRACE(platform);
    // The pass before has changed and saved the profile, so each platform begins with a reset one.
    PlayerData::Reset();
    PlayerData::LANGUAGE = "en";
    GMS::PLATFORM = platform;
    Start("disclaimer");
    PlayerData::FIRSTRUN = true;  // a first start that has picked its language
    GUI::NavigateTo("menu.main");
    MainMenu* menu = Screen<MainMenu>();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(PlayerData::FIRSTRUN);
    // Saved: the flag is off in the stored profile.
    PlayerData::FIRSTRUN = true;
    // The flag was raised again in memory just above, so a false after Load() can come from
    // nowhere but the stored profile. Without that step the check would pass even if nothing had
    // been saved.
    PlayerData::Load();
    EXPECT_FALSE(PlayerData::FIRSTRUN);
    // On Android the flag is cleared and saved just the same, but no question is built and no
    // pop-up becomes current. The rest of the pass deals with the open question, so it is skipped.
    if (platform == "android") {
      EXPECT_FALSE(menu->Question());
      EXPECT_FALSE(GUI::CurrentPop.lock());
      GUI::Clean();
      continue;
    }
    ASSERT_TRUE(menu->Question());
    EXPECT_EQ(GUI::CurrentPop.lock().get(), menu->Question());
    // The question registered before the menu's list was built: both share one list.
    std::vector<std::string> names = Names(GUI::KEYER->Inputs());
    // This looks for membership, not order, so the buttons may be rearranged without touching the
    // test. Finding "closeme" beside the menu's own buttons shows that building the menu did not
    // throw out what the question had registered.
    for (const char* n : {"closeme", "menu.settings", "menu.play", "menu.exit", "menu.aboutgame"})
      EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    // The back key closes it, and a second start does not ask again.
    Key(kEscape);
    EXPECT_FALSE(GUI::CurrentPop.lock());
    EXPECT_FALSE(Find("closeme"));
    EXPECT_EQ(GUI::screen, "menu.main");
    // The first visit has cleared the flag, so building the menu again must give one without a
    // question.
    GUI::NavigateTo("menu.main");
    EXPECT_FALSE(Screen<MainMenu>()->Question());
    GUI::Clean();
  }
  GMS::PLATFORM = "pc";
}

TEST_F(RoadScreens, TheQuestionsButtonOpensTheKeyBindingScreen) {
  Start("disclaimer");
  PlayerData::FIRSTRUN = true;
  GUI::NavigateTo("menu.main");
  PopUpButton* question = Screen<MainMenu>()->Question();
  ASSERT_TRUE(question && question->Action());
  TapOn(question->Action());
  EXPECT_EQ(GUI::screen, "settings.cntkeys");
}

TEST_F(RoadScreens, TheMainMenuStacksItsButtonsAndPutsTheCornersAtTheTop) {
  Start("menu.main");
  ASSERT_TRUE(Screen<MainMenu>());
  EXPECT_TRUE(Find("redlight"));
  // Starting below zero lets the first item sit at y = 0 and still pass. From there each item must
  // lie strictly lower than the one before it, and its middle must be within a pixel of the middle
  // of the stage: on a stage 1000 wide, an item 200 wide belongs at x = 400.
  float lastY = -1;
  for (const char* n : {"gamelogo", "menu.play", "menu.settings", "menu.minigames", "menu.exit"}) {
    engine::DisplayObject* o = Find(n);
    ASSERT_TRUE(o) << n;
    EXPECT_GT(o->y, lastY) << n;
    lastY = o->y;
    EXPECT_NEAR(o->x + o->Width() / 2, kWidth / 2.0, 1.0) << n;
  }
  // The corner distances are measured in GUI_SCALE units so that they follow the interface scale:
  // the about button keeps one unit from the right and the top edge, the lobby button two from the
  // left.
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  auto* about = Find("menu.aboutgame");
  auto* lobby = Find("gp.lobby");
  ASSERT_TRUE(about && lobby);
  EXPECT_NEAR(about->x + about->Width(), kWidth - unit, 0.5);
  EXPECT_NEAR(about->y, unit, 0.5);
  EXPECT_NEAR(lobby->x, 2 * unit, 0.5);
  EXPECT_NEAR(lobby->Height(), Find("menu.play")->Height(), 0.5);
  EXPECT_EQ(static_cast<ButtonGUI*>(Find("menu.exit"))->colour, GUI::BADCOLOR);
}

// ----- the play menu -------------------------------------------------------------------------------

TEST_F(RoadScreens, TheRandomTeamIsThreeDifferentOwnedHeroesAndIsNotSavedAtOnce) {
  Start("menu.main");
  GUI::NavigateTo("menu.play");
  Play* play = Screen<Play>();
  ASSERT_TRUE(play && play->Strip());
  EXPECT_EQ(GUI::backscreen, "menu.main");
  ASSERT_TRUE(PlayerData::GAME_quickheroes);
  PlayerData::Save();
  // Reads the stored profile from disk anew on each call. The save just before makes the file
  // match the profile in memory, so a later difference can only come from a write made during the
  // draws.
  auto stored = [] {
    std::ifstream in(GMS::FILEPATH + "md5.dat", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::string before = stored();
  const HeroList owned = PlayerOwnHeroes::Read();
  std::set<std::string> teams;
  // Each of the eight draws must hold on its own: three different heroes, all of them owned, and
  // the strip showing them in the same order. The set then collects the teams in drawn order, so
  // the same three heroes in another order count as another team. Two different entries are enough
  // to pass.
  for (int round = 0; round < 8; ++round) {
    TapOn(Find("$randome"));
    const HeroList& team = *PlayerData::GAME_quickheroes;
    ASSERT_EQ(team.size(), 3u);
    EXPECT_EQ(std::set<std::string>(team.begin(), team.end()).size(), 3u);
    for (const auto& h : team) EXPECT_NE(std::find(owned.begin(), owned.end(), h), owned.end()) << h;
    // The strip shows the team drawn.
    ASSERT_EQ(play->Strip()->Icons().size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(play->Strip()->Icons()[i]->Hero(), team[i]);
    teams.insert(team[0] + "," + team[1] + "," + team[2]);
  }
  EXPECT_GT(teams.size(), 1u) << "the draws are not random";
  // Not written yet: the next save takes the team along.
  EXPECT_EQ(stored(), before);
}

TEST_F(RoadScreens, APickInTheHeroPickerReplacesExactlyTheClickedMemberAndSaves) {
  Start("menu.main");
  GUI::NavigateTo("menu.play");
  Play* play = Screen<Play>();
  ASSERT_TRUE(play);
  // This is a copy, not a reference, because the pick below changes the profile's list and the old
  // team is needed for the comparison.
  const HeroList before = *PlayerData::GAME_quickheroes;
  ASSERT_EQ(before.size(), 3u);
  // A hero of the catalogue not in the team.
  std::string other;
  // The `other.empty()` guard keeps the first catalogue name outside the team. An early name
  // matters, as the hero must be on the page the picker opens with.
  for (const std::string& n : GUI::HERO_NAMES)
    if (other.empty() && std::find(before.begin(), before.end(), n) == before.end()) other = n;
  ASSERT_FALSE(other.empty());
  // A touch on the second face opens the picker for that member; a touch on a hero there picks it.
  TapOn(play->Strip()->Icons()[1]->Frame());
  PopFaces* picker = FindType<PopFaces>();
  ASSERT_TRUE(picker);
  SmallHeroIcon* pick = nullptr;
  for (const auto& icon : picker->Icons())
    if (icon->Hero() == other) pick = icon.get();
  ASSERT_TRUE(pick) << other << " is not on the picker's first page";
  TapOn(pick->Frame());
  EXPECT_FALSE(FindType<PopFaces>());
  const HeroList after = *PlayerData::GAME_quickheroes;
  // Only the middle place may change: a team of A, B, C with X picked for the second face becomes
  // A, X, C.
  EXPECT_EQ(after, (HeroList{before[0], other, before[2]}));
  EXPECT_EQ(play->Strip()->Icons()[1]->Hero(), other);
  // Saved: a fresh load has it.
  PlayerData::Reset();
  // The reset drops the team held in memory, so what is compared next comes from the file. It is
  // read through GAME_heroes, although the pick was checked through GAME_quickheroes, so the pick
  // has to arrive in both.
  PlayerData::Load();
  EXPECT_EQ(*PlayerData::GAME_heroes, after);
}

// ----- the seasons ---------------------------------------------------------------------------------

std::shared_ptr<iSeason> MakeSeason(const std::string& name, int oder, int episodes, bool active,
                                    bool closed) {
  // Fields not set here keep the defaults of iSeason.
  auto s = std::make_shared<iSeason>();
  s->name = name;
  s->oder = oder;
  s->epTotal = episodes;
  s->active = active;
  s->closed = closed;
  return s;
}

TEST(SeasonListing, TheEditorFlagListsEverySeasonElseOnlyPlayableOnesInOrder) {
  const std::vector<std::shared_ptr<iSeason>> catalogue = {
      MakeSeason("late", 9000, 3, true, false),  MakeSeason("editor", 0, 2, true, true),
      MakeSeason("empty", 4, 0, true, false),    MakeSeason("herocon", 2, 8, true, false),
      MakeSeason("resting", 3, 5, false, false), MakeSeason("tieA", 5, 1, true, false),
      MakeSeason("tieB", 5, 1, true, false),     MakeSeason("MyMaps", 1, 2, true, false),
  };
  // Without the editor flag three seasons drop out: "editor" is closed, "empty" has no episodes
  // and "resting" is not active. With it all eight are listed. Both lists are sorted by `oder`,
  // rising from 0 to 9000, and the two seasons that share 5 keep their catalogue order, so the
  // sorting must be stable.
  struct Case {
    bool editor;
    std::vector<std::string> names;
  } cases[] = {
      {false, {"MyMaps", "herocon", "tieA", "tieB", "late"}},
      {true, {"editor", "MyMaps", "herocon", "resting", "empty", "tieA", "tieB", "late"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const auto& s : Seasons::Listed(catalogue, c.editor)) got.push_back(s->name);
    EXPECT_EQ(got, c.names) << "editor " << c.editor;
  }
}

TEST(SeasonListing, ACoverFallsBackToTheEditorsAndThenToNone) {
  // Builds an atlas whose regions all cover the same pixel of a 4 by 4 picture. The choice of a
  // cover goes by region names, so the art does not matter here.
  auto atlasOf = [](const std::vector<std::string>& names) {
    std::string xml = "<TextureAtlas>";
    for (const auto& n : names)
      xml += "<SubTexture name=\"" + n + "\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>";
    return engine::TextureAtlas::FromXml(engine::Texture::FromPicture(engine::Picture(4, 4)),
                                         xml + "</TextureAtlas>");
  };
  auto full = atlasOf({"smallx-herocon_rusmall_00", "smallx-herocon_ensmall_00", "smallx-editor_rusmall_00"});
  auto bare = atlasOf({"smallx-herocon_ensmall_00"});
  // A season with a cover in the asked language gets that one. Otherwise the editor's Russian
  // cover is used, even when English was asked for: "auto" matches no herocon region, and the
  // search goes to the editor's cover rather than to herocon in another language. The last atlas
  // lacks the editor's cover too, so there is nothing left to fall back on.
  struct Case {
    engine::TextureAtlas* atlas;
    std::string season, lang, region;
  } cases[] = {
      {full.get(), "herocon", "ru", "smallx-herocon_rusmall_00"},
      {full.get(), "herocon", "en", "smallx-herocon_ensmall_00"},
      {full.get(), "QUICKjungle", "en", "smallx-editor_rusmall_00"},
      {full.get(), "herocon", "auto", "smallx-editor_rusmall_00"},
      {bare.get(), "QUICKjungle", "en", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Seasons::CoverRegion(*c.atlas, c.season, c.lang), c.region) << c.season;
}

TEST_F(RoadScreens, TheSeasonCardsComeWithTheirCoversAndTheBackButtonBelow) {
  Start("menu.play");
  Seasons* seasons = OpenSeasons();
  ASSERT_TRUE(seasons && seasons->Carousel());
  EXPECT_FALSE(OverlayUp());
  EXPECT_EQ(GUI::backscreen, "menu.play");
  MultiSlider* row = seasons->Carousel();
  std::vector<std::string> expected;
  // The expected names come from the shipped catalogue through the same listing function, whose
  // rules have their own test above. A new season therefore needs no change here, but it does need
  // a cover in both languages to pass the loop below.
  for (const auto& s : Seasons::Listed(SeasonInformer::seasons, false)) expected.push_back(s->name);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(row->FocusList, expected);
  // Every shipped season that can be listed has its own cover in both languages.
  for (const std::string& name : expected)
    for (const char* lang : {"en", "ru"})
      EXPECT_TRUE(seasons->Atlas()->GetTexture("smallx-" + name + "_" + lang + "small_00")) << name << lang;
  auto* card = dynamic_cast<SeasonCover*>(row->Card("herocon"));
  ASSERT_TRUE(card && card->Cover());
  EXPECT_EQ(card->Cover()->GetTexture(), seasons->Atlas()->GetTexture("smallx-herocon_ensmall_00"));
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  auto* back = Find("menu.back");
  ASSERT_TRUE(back);
  // The back button hangs one unit below the carousel, so its place depends on the height of the
  // row and can be worked out only once the cards exist.
  EXPECT_NEAR(back->y, row->y + row->Height() + unit, 0.5);
  EXPECT_NEAR(back->x + back->Width(), kWidth - unit, 0.5);
  // The late build rebuilt the focus list: the carousel and the back button are in it.
  EXPECT_EQ(Names(GUI::KEYER->Inputs()), (std::vector<std::string>{"seasoncards", "menu.back"}));
}

TEST_F(RoadScreens, AMissingCoverMovieStillGivesCardsAndTakesTheOverlayDown) {
  // The path must be changed before the season screen opens, since the covers are loaded on the
  // way in.
  Seasons::movie = "Data/Textures/Covers/none-such";
  Start("menu.play");
  Seasons* seasons = OpenSeasons();
  ASSERT_TRUE(seasons && seasons->Carousel());
  EXPECT_FALSE(OverlayUp());
  EXPECT_FALSE(seasons->Carousel()->FocusList.empty());
  auto* card = dynamic_cast<SeasonCover*>(seasons->Carousel()->Card("herocon"));
  ASSERT_TRUE(card && card->Play());
  // Either form of a card without a picture is accepted: no cover object at all, or a cover object
  // with no texture.
  EXPECT_FALSE(card->Cover() && card->Cover()->GetTexture());
  std::vector<std::string> l = Lines();
  // rfind with position 0 tests for a prefix, so the rest of the log line may vary.
  EXPECT_TRUE(std::any_of(l.begin(), l.end(),
                          [](const std::string& s) { return s.rfind("[COVERS NOT LOADED", 0) == 0; }));
}

TEST_F(RoadScreens, AnEpisodeStartsTheGameAndTheGameReturnsToTheFirstSeason) {
  Start("menu.play");
  Seasons* seasons = OpenSeasons();
  ASSERT_TRUE(seasons);
  auto* card = dynamic_cast<SeasonCover*>(seasons->Carousel()->Card("herocon"));
  ASSERT_TRUE(card);
  TapOn(card->Play());
  PopEpisodes* picker = FindType<PopEpisodes>();
  ASSERT_TRUE(picker);
  EXPECT_EQ(SeasonInformer::currentSeason->name, "herocon");
  ASSERT_EQ(static_cast<int>(picker->Buttons().size()), SeasonInformer::currentSeason->epTotal);
  // Buttons count from 0 and episodes from 1, so the third button starts episode 3.
  TapOn(picker->Buttons()[2].get());
  EXPECT_EQ(PlayerData::GAME_episode, 3);
  EXPECT_FALSE(GUI::Running());
  EXPECT_EQ(played, std::vector<std::string>{"herocon:3"});
  std::vector<std::string> l = Lines();
  EXPECT_NE(std::find(l.begin(), l.end(), "[QUICK GAME RUN] [herocon ep:3]"), l.end());
  // Leaving the game reopens the season screen on the first season in order.
  GMS::RunMenu("goplayscreen");
  // The wait is written out instead of calling OpenSeasons(), because that would navigate to the
  // season screen itself and hide a RunMenu() that failed to open it.
  for (int i = 0; i < 150 && (!Screen<Seasons>() || !Screen<Seasons>()->Carousel() || OverlayUp()); ++i)
    RunFrames(1);
  ASSERT_TRUE(Screen<Seasons>() && Screen<Seasons>()->Carousel());
  EXPECT_EQ(SeasonInformer::currentSeason, SeasonInformer::seasons.front());
  EXPECT_EQ(GUI::screen, "menu.seasons");
}

// The real level behind an episode: it plays, the pause key reaches it, and its exit button
// brings the season screen back.
TEST_F(RoadScreens, AnEpisodePlaysAndItsExitReturnsToTheSeasonScreen) {
  // Replaces the fixture's recorder with the real launcher, so `played` stays empty in this test
  // and the start is checked by the log line instead.
  GMS::gameStart = [](const std::string& season, int episode) { game::AsGame::RunGameMain(season, episode); };
  GMS::GAME_SCALE = GMS::GameScaleFor(GMS::screenY, true);
  Start("menu.play");
  Seasons* seasons = OpenSeasons();
  ASSERT_TRUE(seasons);
  TapOn(dynamic_cast<SeasonCover*>(seasons->Carousel()->Card("herocon"))->Play());
  ASSERT_TRUE(FindType<PopEpisodes>());
  TapOn(FindType<PopEpisodes>()->Buttons()[0].get());
  bool playing = false;
  // Allows up to 600 frames, ten seconds at 60 a second. Running alone is not enough: the game's
  // clock must have moved, so a level that is set up but not yet advancing does not count as
  // playing.
  for (int i = 0; i < 600 && !playing; ++i) {
    RunFrames(1);
    playing = game::AsGame::Running() && game::Logic::TIME > 0;
  }
  ASSERT_TRUE(playing) << "the level did not start";
  EXPECT_FALSE(GUI::Running());
  Key(kEscape);  // the pause key goes to the game, not to a menu
  EXPECT_FALSE(GUI::Running());
  game::Controller::GameGuiButtons("exit");
  for (int i = 0; i < 150 && (!Screen<Seasons>() || !Screen<Seasons>()->Carousel() || OverlayUp()); ++i)
    RunFrames(1);
  EXPECT_FALSE(game::AsGame::Running());
  ASSERT_TRUE(Screen<Seasons>() && Screen<Seasons>()->Carousel());
  EXPECT_EQ(GUI::screen, "menu.seasons");
  std::vector<std::string> l = Lines();
  EXPECT_NE(std::find(l.begin(), l.end(), "[QUICK GAME RUN] [herocon ep:1]"), l.end());
  // The game is reached through static calls, so its state would otherwise stay behind for the
  // next test.
  game::AsGame::Reset();
}

TEST_F(RoadScreens, TheEnterActionOnAFocusedCardOpensItsEpisodes) {
  Start("menu.play");
  ASSERT_TRUE(OpenSeasons());
  Key(kDown);  // the carousel
  Key(68);     // D: right, the first card
  // Focus works on two levels here: the first key chose the carousel, the second a card inside it.
  // Fire then does what a tap on that card's play button does.
  Key(kFire);
  EXPECT_TRUE(FindType<PopEpisodes>());
}

// ----- the generator -------------------------------------------------------------------------------

TEST_F(RoadScreens, TheGeneratorStartsFromTheProfileAndKeepsAValueItDoesNotOffer) {
  Start("menu.play");
  GUI::NavigateTo("menu.generate");
  auto* size = dynamic_cast<vSwitcher*>(Find("mg.size"));
  auto* world = dynamic_cast<vSwitcher*>(Find("mg.world"));
  ASSERT_TRUE(size && world);
  EXPECT_EQ(GUI::backscreen, "menu.play");
  EXPECT_EQ(size->ValueText(), Lang::GS("mg.sets.5"));  // a new profile's size
  EXPECT_EQ(world->ValueText(), Lang::GS("mg.set.dcity"));

  // 6 is not among the sizes on offer. The switcher shows 2 in its place but leaves the 6 in the
  // profile, so merely opening the screen changes nothing. A step counts from what is shown: one
  // forward from 2 stores 4.
  PlayerData::MG_size = 6;
  GUI::NavigateTo("menu.generate");
  // Navigating builds the screen again, so the switcher is looked up anew.
  size = dynamic_cast<vSwitcher*>(Find("mg.size"));
  EXPECT_EQ(size->ValueText(), Lang::GS("mg.sets.2"));
  EXPECT_EQ(PlayerData::MG_size, 6) << "shown, not stored";
  size->Step(1);
  EXPECT_EQ(PlayerData::MG_size, 4);
  auto* diff = dynamic_cast<vSwitcher*>(Find("mg.diff"));
  diff->Step(-1);
  EXPECT_EQ(PlayerData::MG_diff, 1);
}

TEST_F(RoadScreens, GoSavesLeavesTheSeasonAndPlaysAGeneratedLevel) {
  Start("menu.play");
  GUI::NavigateTo("menu.generate");
  dynamic_cast<vSwitcher*>(Find("mg.world"))->Step(1);  // dcity -> nine
  EXPECT_EQ(PlayerData::MG_world, "nine");
  TapOn(Find("menu.playit"));
  EXPECT_FALSE(GUI::Running());
  EXPECT_EQ(GMS::GAME_MODE, "random");
  EXPECT_EQ(PlayerData::GAME_season, "");
  // The recorder joins season and episode with a colon, so an entry that begins with the colon is
  // a start without a season, here with episode 0.
  EXPECT_EQ(played, std::vector<std::string>{":0"});
  PlayerData::Reset();
  PlayerData::Load();
  EXPECT_EQ(PlayerData::MG_world, "nine") << "saved before the level";
}

// ----- about and developer -------------------------------------------------------------------------

TEST_F(RoadScreens, TheAboutScreenOffersTheOtherVersionsStore) {
  // The button's name and the key of its text are separate columns because they differ on the PC:
  // the button special.buyfull carries the text of special.androidin. Each platform must also lack
  // the other one's button.
  struct Case {
    const char* platform;
    const char* button;
    const char* key;
  } cases[] = {{"pc", "special.buyfull", "special.androidin"},
               {"android", "special.steamin", "special.steamin"}};
  for (const Case& c : cases) {
    GMS::PLATFORM = c.platform;
    Start("menu.aboutgame");
    ASSERT_TRUE(Screen<AboutGame>()) << c.platform;
    auto* button = dynamic_cast<ButtonGUI*>(Find(c.button));
    ASSERT_TRUE(button) << c.platform;
    EXPECT_EQ(button->Label()->Text(), Lang::GS(c.key));
    EXPECT_FALSE(Find(std::string(c.platform) == "pc" ? "special.steamin" : "special.buyfull"));
    for (const char* n : {"special.vk", "menu.developers", "menu.back"}) EXPECT_TRUE(Find(n)) << n;
    EXPECT_EQ(GUI::backscreen, "menu.main");
    GUI::Clean();
  }
  GMS::PLATFORM = "pc";
}

TEST_F(RoadScreens, LeavingTheDeveloperScreenSaysGoodbyeOnce) {
  Start("menu.main");
  GUI::NavigateTo("dev.mainscreen");
  EXPECT_EQ(GUI::backscreen, "menu.main");
  Key(kEscape);
  EXPECT_EQ(GUI::screen, "menu.main");
  std::vector<std::string> l = Lines();
  // Counting rather than searching makes a goodbye written twice fail as well.
  EXPECT_EQ(std::count(l.begin(), l.end(), "GOOD BUY"), 1);
}

// ----- the layout route forwards -------------------------------------------------------------------

// ----- every text these screens show is in both languages ------------------------------------------

// Key (lower case, as the packs are read) -> language -> its text in the shipped packs.
std::map<std::string, std::map<std::string, std::string>> PackTexts() {
  // A load error is reported with EXPECT, as ASSERT cannot be used in a function that returns a
  // value. An entry without a text in one language still gets a place in the map, with an empty
  // text, because pugixml returns an empty string for a missing child. That lets callers tell a
  // known key without a text from an unknown one. If two files define the same key, the one read
  // later wins.
  std::map<std::string, std::map<std::string, std::string>> texts;
  for (const std::string& file : engine::ListFiles(std::string(BLAST_DATA_DIR) + "/Lang/")) {
    if (shell::ToLower(file).find("developers") != std::string::npos) continue;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((std::string(BLAST_DATA_DIR) + "/Lang/" + file).c_str())) << file;
    for (pugi::xml_node entry : doc.document_element().children("string"))
      for (const char* lang : {"en", "ru"})
        texts[shell::ToLower(entry.attribute("name").value())][lang] = entry.child(lang).text().get();
  }
  return texts;
}

// The keys of the road's screens and pop-ups, from the packs: each needs an English and a Russian text.
TEST(RoadKeys, EveryKeyTheRoadShowsHasAnEnglishAndARussianText) {
  std::vector<std::string> keys = {
      "disclaimer",      "menu.play",         "menu.settings",   "menu.minigames", "menu.exit",
      "menu.askset",     "menu.team",         "menu.seasons",    "menu.generate",  "menu.mapeditor",
      "menu.back",       "menu.playit",       "play.mg.world",   "play.mg.size",   "play.mg.diff",
      "menu.developers", "special.androidin", "special.steamin",
  };
  // The values the generator offers are taken from its own lists, so a world, size or difficulty
  // added there is checked without editing this test.
  for (const auto& v : MapGenerator::Worlds()) keys.push_back("mg.set." + v);
  for (const auto& v : MapGenerator::Sizes()) keys.push_back("mg.sets." + v);
  for (const auto& v : MapGenerator::Difficulties()) keys.push_back("mg.seth." + v);
  auto texts = PackTexts();
  // operator[] adds an empty text for a key no pack has, so an unknown key fails in the same way
  // as an untranslated one.
  for (const std::string& key : keys)
    for (const char* lang : {"en", "ru"}) EXPECT_FALSE(texts[key][lang].empty()) << key << " in " << lang;
}

// The same from what the screens show: built in each language, no text on them is a key of the
// packs (a missing text shows its key), and every button's label fits on its one line.
TEST_F(RoadScreens, NoScreenOnTheRoadShowsAKey) {
  auto packs = PackTexts();
  // The lambda receives itself as `self`, since it cannot call itself by name while its own type
  // is still being deduced.
  auto texts = [](engine::Sprite* in, std::vector<std::string>& out, auto&& self) -> void {
    for (int i = 0; in && i < in->NumChildren(); ++i) {
      engine::DisplayObject* c = in->GetChildAt(i);
      if (auto* t = dynamic_cast<engine::TextField*>(c)) out.push_back(t->Text());
      // A label that breaks into a second line is cut off by its button.
      if (auto* b = dynamic_cast<ButtonGUI*>(c); b && b->Label()) {
        // The label is counted in characters, not bytes, because a Russian letter takes two bytes
        // in UTF-8. Blanks place no glyph: "New game" has eight characters and one blank, so seven
        // glyphs must be placed. Fewer mean that part of the label was cut off.
        const auto chars = engine::DecodeUtf8(b->Label()->Text());
        const auto blanks = std::count(chars.begin(), chars.end(), uint32_t{' '});
        EXPECT_EQ(b->Label()->PlacedGlyphs().size(), chars.size() - blanks)
            << "the label of " << b->name << " does not fit: " << b->Label()->Text();
      }
      if (auto* s = dynamic_cast<engine::Sprite*>(c)) self(s, out, self);
    }
  };
  for (const char* lang : {"en", "ru"}) {
    PlayerData::LANGUAGE = lang;
    Start("menu.main");
    Lang::SetLang(lang);
    auto check = [&](const std::string& where) {
      std::vector<std::string> shown;
      texts(StGUI::STAGE.get(), shown, texts);
      for (const std::string& t : shown) {
        // A key whose text is missing in this language shows itself; so does one missing from
        // every pack (those all have a dot and no blank).
        auto it = packs.find(t);
        // A text found among the pack keys is a fault only if that key has no text in this
        // language, since a real text may happen to equal some key. The pack keys are in lower
        // case and the shown text is looked up as it stands, so a key shown with capitals falls to
        // the second rule: a dot and no blank. New screen texts of that shape, such as a bare
        // version number, would be reported too.
        const bool missing = it != packs.end()
                                 ? it->second[lang].empty()
                                 : t.find('.') != std::string::npos && t.find(' ') == std::string::npos;
        EXPECT_FALSE(missing) << where << " in " << lang << " shows the key \"" << t << "\"";
      }
    };
    for (const char* route :
         {"disclaimer", "menu.main", "menu.play", "menu.generate", "menu.aboutgame", "dev.mainscreen"}) {
      GUI::NavigateTo(route);
      check(route);
    }
    // The main menu was already visited in the loop and clears the flag when it is shown, so the
    // flag has to be raised again to bring up the question.
    PlayerData::FIRSTRUN = true;
    GUI::NavigateTo("menu.main");
    check("the controls question");
    ASSERT_TRUE(OpenSeasons());
    check("menu.seasons");
    TapOn(dynamic_cast<SeasonCover*>(Screen<Seasons>()->Carousel()->Card("herocon"))->Play());
    check("the episode picker");
    GUI::NavigateTo("menu.play");
    // Opens the picker directly for the first member of the team, without a tap on the strip.
    Screen<Play>()->OnFace(PlayerData::GAME_quickheroes->front());
    check("the hero picker");
    GUI::Clean();
  }
}

}  // namespace
}  // namespace menutest
