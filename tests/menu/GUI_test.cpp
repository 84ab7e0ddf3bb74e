/*
 * Runs the menu from its start to its removal on a headless engine and checks what the player
 * would meet on the way. Key presses and taps pass through the focus list or the click handler to
 * a route name, and the route builds the next screen on the menu's stage. The state is static and
 * shared by the tests, so values such as LASTSCREEN and FIRSTRUN are set before the start that
 * reads them, and routes added by a test are erased at its end. The start spreads over several
 * frames, and KBControl::active tells when it has finished.
 */
#include "menu/GUI.h"

#include <algorithm>

#include "MenuFixture.h"
#include "engine/Movie.h"
#include "game/bodys/herowear/MyBodyCreator.h"
#include "game/bodys/herowear/MyBodySave.h"
#include "menu/GUIClikker.h"
#include "menu/GUIScreenBasic.h"
#include "menu/PopUpBase.h"
#include "menu/controls/ButtonGUI.h"

namespace {

using menutest::MenuTest;

// Returns the matched prefixes rather than the lines, so that the changing rest of a line does not
// matter. A line counts once, for the first prefix that fits; "[menu atlas loaded]" must therefore
// stand before "[menu atlas ", which fits it too.
std::vector<std::string> Starting(const std::vector<std::string>& lines,
                                  const std::vector<std::string>& prefixes) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    for (const std::string& p : prefixes)
      if (l.rfind(p, 0) == 0) {
        out.push_back(p);
        break;
      }
  return out;
}

TEST_F(MenuTest, TheStartChainRunsInOrderAndDropsEarlyKeys) {
  // The start is launched directly and the frames are run by hand, so that keys can be pressed
  // between its steps.
  GMS::RunMenu("menu.play");
  int navigated = 0;
  // Keys during the whole start are dropped: none may reach a screen before it exists.
  for (int i = 0; i < 60 && !KBControl::active; ++i) {
    Key(27);
    Key(KBControl::act_down);
    RunFrames(1);
  }
  ASSERT_TRUE(KBControl::active);
  navigated = GUI::screen == "menu.play";
  EXPECT_TRUE(navigated);
  // Had one of the early down keys got through, a control would be focused by now.
  EXPECT_EQ(GUI::KEYER->Focused(), nullptr);
  EXPECT_EQ(
      Starting(Lines(), {"[BODY ATLAS ", "[FONTS LOADED]", "[menu atlas loaded]", "[menu atlas "}),
      (std::vector<std::string>{"[BODY ATLAS ", "[FONTS LOADED]", "[menu atlas loaded]", "[menu atlas "}));
  EXPECT_DOUBLE_EQ(GMS::GUI_SCALE, kHeight / 120.0);
  EXPECT_FALSE(KBControl::game);
  EXPECT_TRUE(engine::GetBitmapFont("pixo"));
  EXPECT_TRUE(engine::GetBitmapFont("gorb"));
  // The glyphs live on the menu atlas.
  EXPECT_EQ(engine::GetBitmapFont("pixo")->glyphs.begin()->second.texture->Root(),
            StGUI::atlas->Texture()->Root());
  RunFrames(30);
  EXPECT_EQ(Main::STAGE->GetChildByName(FlashLoad::NAME), nullptr);
}

// The rows show the precedence: a first run goes to the language choice whatever else is set,
// "goplayscreen" takes the remembered screen, another name opens as asked, and an empty request
// leads to the disclaimer.
TEST_F(MenuTest, TheFirstScreenFollowsTheRequestTheRememberedScreenAndTheFirstStart) {
  struct Case {
    std::string requested, last;
    bool firstRun;
    std::string opens;
  } cases[] = {
      {"", "", false, "disclaimer"},
      {"menu.main", "", false, "menu.main"},
      {"goplayscreen", "menu.seasons", false, "menu.seasons"},
      {"menu.main", "menu.seasons", true, "settings.lang"},
  };
  for (const Case& c : cases) {
    // Both values are read during the start, so they have to be in place before it. The start
    // empties the remembered screen, which is why each row sets it again.
    GUI::LASTSCREEN = c.last;
    PlayerData::FIRSTRUN = c.firstRun;
    Start(c.requested);
    EXPECT_EQ(GUI::screen, c.opens) << c.requested << " / " << c.last;
    EXPECT_EQ(GUI::LASTSCREEN, "") << "the remembered screen is consumed";
    GUI::Clean();
  }
}

TEST_F(MenuTest, HeroesAreSortedByPriceAndTheRoutesNavigate) {
  Start("menu.main");
  ASSERT_FALSE(GUI::HEROES.empty());
  EXPECT_TRUE(std::is_sorted(GUI::HEROES.begin(), GUI::HEROES.end(),
                             [](const auto& a, const auto& b) { return a->price < b->price; }));
  ASSERT_EQ(GUI::HERO_NAMES.size(), GUI::HEROES.size());
  EXPECT_EQ(GUI::HERO_NAMES.front(), GUI::HEROES.front()->name);

  // By touch: the stand-in's button to the play menu, then its back button.
  TapOn(Find("menu.play"));
  EXPECT_EQ(GUI::screen, "menu.play");
  EXPECT_EQ(GUI::backscreen, "menu.main");
  TapOn(Find("menu.back"));
  EXPECT_EQ(GUI::screen, "menu.main");
  // By keys: down focuses the first button, fire presses it; Escape goes back.
  Key(KBControl::act_down);
  Key(KBControl::act_fire);
  EXPECT_EQ(GUI::screen, "menu.play");
  Key(27);
  EXPECT_EQ(GUI::screen, "menu.main");
  // The red background survives from one red screen to the next: one child, kept.
  engine::DisplayObject* red = StGUI::STAGE->GetChildByName("redlight");
  GUI::NavigateTo("menu.settings");
  // The pointer is compared, so a background that was removed and built anew would fail. Index 0
  // keeps it behind the other children.
  EXPECT_EQ(StGUI::STAGE->GetChildByName("redlight"), red);
  EXPECT_EQ(StGUI::STAGE->GetChildIndex(red), 0);
}

TEST_F(MenuTest, RoutesWithoutAScreenLeaveTheRedBackgroundAndBackStillWorks) {
  Start("menu.main");
  for (const char* route : {"menu.campaign", "settings.sound", "menu.creher", "no.such.route"}) {
    // The target for going back is set for each route, so that the Escape below has a known place
    // to return to and the next round starts from the main menu.
    GUI::backscreen = "menu.main";
    GUI::CLIKKER->Clikker(route);
    // An unknown name does not navigate at all, so the screen is still the one that the previous
    // round returned to.
    if (std::string(route) == "no.such.route") {
      EXPECT_EQ(GUI::screen, "menu.main") << "not a navigable name";
      continue;
    }
    EXPECT_EQ(GUI::screen, route);
    ASSERT_EQ(StGUI::STAGE->NumChildren(), 1) << route;
    EXPECT_EQ(StGUI::STAGE->GetChildAt(0)->name, "redlight");
    // With no control on the stage there is nothing to focus and the key handler is idle, yet
    // Escape below still has to lead back.
    EXPECT_FALSE(GUI::KEYER->active);
    Key(KBControl::act_fire);  // nothing to press
    Key(27);
    EXPECT_EQ(GUI::screen, "menu.main") << route;
  }
}

// A pop-up with one button that notes its presses. The handler captures this, which holds because
// the pop-up owns the button.
class TestPop : public PopUpBase {
 public:
  explicit TestPop(const std::string& button) {
    auto b = ButtonGUI::Create(button, "", "", "", 0, [this](const std::string& n) { pressed.push_back(n); });
    AddChild(b);
  }
  std::vector<std::string> pressed;
};

TEST_F(MenuTest, PopUpsTakeTheFocusAndTheBackKeyClosesOnlyTheCurrentOne) {
  Start("menu.main");
  GUI::backscreen = "menu.main";
  GUI::NavigateTo("menu.play");
  auto first = std::make_shared<TestPop>("one");
  StGUI::STAGE->AddChild(first);
  GUI::SetCurrentPopUp(first);
  // Registering a pop-up narrows the list to its own controls, so the buttons of the screen behind
  // it cannot be reached by keys.
  ASSERT_EQ(GUI::KEYER->Inputs().size(), 1u);
  // A control added after the registration is not in the list.
  first->AddChild(ButtonGUI::Create("late"));
  EXPECT_EQ(GUI::KEYER->Inputs().size(), 1u);
  auto second = std::make_shared<TestPop>("two");
  StGUI::STAGE->AddChild(second);
  GUI::SetCurrentPopUp(second);
  EXPECT_EQ(GUI::CurrentPop.lock(), second);
  // Down picks the first control of the list. That "two" is pressed shows that the list now
  // belongs to the second pop-up and no longer to the first.
  Key(KBControl::act_down);
  Key(KBControl::act_fire);
  EXPECT_EQ(second->pressed, (std::vector<std::string>{"two"}));
  EXPECT_TRUE(first->pressed.empty());

  Key(27);  // closes the second only; the first stays on the stage, no longer current
  EXPECT_EQ(GUI::screen, "menu.play");
  EXPECT_EQ(second->Parent(), nullptr);
  EXPECT_EQ(first->Parent(), StGUI::STAGE.get());
  EXPECT_EQ(GUI::KEYER->Focused(), nullptr);
  EXPECT_GT(GUI::KEYER->Inputs().size(), 1u) << "the list covers the stage again";

  // "menu.back" with the default handler ignores pop-ups.
  auto third = std::make_shared<TestPop>("three");
  StGUI::STAGE->AddChild(third);
  GUI::SetCurrentPopUp(third);
  GUI::CLIKKER->Clikker("menu.back");
  EXPECT_EQ(GUI::screen, "menu.main");
  // The local pointer still owns the third pop-up, so the weak pointer can only be empty because
  // the navigation reset it.
  EXPECT_TRUE(GUI::CurrentPop.expired());
}

TEST_F(MenuTest, AStaleFocusListPressesNothing) {
  Start("disclaimer");
  int pressed = 0;
  auto screen = std::make_shared<engine::Sprite>();
  // The screen is held by a local pointer for the whole test, so the button stays alive after
  // leaving the stage. Only its absence from the stage, not its destruction, can keep the presses
  // at 0.
  screen->AddChild(ButtonGUI::Create("x", "", "", "", 0, [&](const std::string&) { ++pressed; }));
  StGUI::STAGE->AddChild(screen);
  GUI::KEYER->InitScreen();
  Key(KBControl::act_down);
  // The screen leaves without a rebuild of the list (as the disclaimer's logo clears it).
  StGUI::CleanScreen();
  Key(KBControl::act_fire);
  EXPECT_EQ(pressed, 0);
  // Even a list that was never stopped passes over controls that left the stage.
  StGUI::STAGE->AddChild(screen);
  GUI::KEYER->InitScreen();
  Key(KBControl::act_down);
  screen->RemoveFromParent(true);
  Key(KBControl::act_fire);
  // Moving on finds no listed control that is still on the stage, so the focus ends up empty and
  // the fire key after it has no target.
  Key(KBControl::act_down);
  Key(KBControl::act_fire);
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(GUI::KEYER->Focused(), nullptr);
}

TEST_F(MenuTest, CleanLeavesNothingOfTheMenu) {
  Start("menu.main");
  // Weak pointers watch the stage and the atlas without keeping them alive, so any owner left
  // behind by Clean shows up below.
  std::weak_ptr<engine::Stage> stage = GUI::stage;
  std::weak_ptr<engine::Texture> atlas = StGUI::atlas->Texture();
  GUI::Clean();
  EXPECT_EQ(GUI::screen, "menu.main");
  EXPECT_FALSE(GUI::KEYER);
  EXPECT_FALSE(GUI::CLIKKER);
  EXPECT_TRUE(GUI::HEROES.empty());
  EXPECT_FALSE(engine::GetBitmapFont("pixo"));
  EXPECT_FALSE(engine::GetBitmapFont("gorb"));
  EXPECT_TRUE(stage.expired());
  EXPECT_TRUE(Main::STAGE->GpuStages().empty());
  // Something else may still hold the atlas object, so it is enough that its texture has been
  // disposed.
  EXPECT_TRUE(atlas.expired() || atlas.lock()->Disposed());
  // Keys go nowhere now.
  KBControl::active = true;
  Key(27);
  EXPECT_EQ(GUI::screen, "menu.main");
}

TEST_F(MenuTest, TheGameReturnsToTheScreenItWasStartedFrom) {
  // A recorder stands in for the game: it remembers the start and leaves with "goplayscreen".
  std::vector<std::string> started;
  // The function must find the menu already taken down, which is why the button below calls Clean
  // before RunGame.
  GMS::gameStart = [&](const std::string& season, int episode) {
    started.push_back(season + ":" + std::to_string(episode));
    EXPECT_FALSE(GUI::Running()) << "the menu is gone before the game starts";
    EXPECT_FALSE(engine::GetBitmapFont("pixo"));
    // The return is posted to the loop, because this code still runs inside the button's handler;
    // the new menu starts only after that handler has finished.
    engine::Get().loop.Post([] { GMS::RunMenu("goplayscreen"); });
  };
  StGUI::Routes()["test.play"] = [](const std::string&) {
    auto screen = std::make_shared<GUIScreenBasic>(true);
    screen->AddChild(ButtonGUI::Create("go", "", "", "", 0, [](const std::string&) {
      GUI::Clean();
      GMS::RunGame("random");
    }));
    return engine::DisplayPtr(screen);
  };
  Start("menu.main");
  GUI::NavigateTo("test.play");
  Key(KBControl::act_down);
  Key(KBControl::act_jump);
  ASSERT_EQ(started.size(), 1u);
  // The name of the screen that was left is remembered, and the "goplayscreen" request uses it to
  // open the same screen again.
  EXPECT_EQ(GUI::LASTSCREEN, "test.play");
  for (int i = 0; i < 60 && !KBControl::active; ++i) RunFrames(1);
  EXPECT_EQ(GUI::screen, "test.play");
  EXPECT_TRUE(GUI::Running());
  StGUI::Routes().erase("test.play");
}

TEST_F(MenuTest, SpecialActions) {
  Start("menu.main");
  auto& platform = engine::HeadlessPlatform();
  GUI::CLIKKER->Special("special.vk");
  EXPECT_EQ(platform.lastUrl.rfind("https://", 0), 0u);
  // The address is cleared first; otherwise the one from "special.vk" would hide whether the
  // unknown action opened something.
  platform.lastUrl.clear();
  GUI::CLIKKER->Special("special.unknown");
  EXPECT_EQ(platform.lastUrl, "");
  // Through Special the name leads to the key settings, not to the "menu.settings" screen that
  // NavigateTo opens.
  GUI::CLIKKER->Special("menu.settings");
  EXPECT_EQ(GUI::screen, "settings.cntkeys");
  // Nothing is being edited: the removal does nothing at all.
  GUI::CLIKKER->Special("special.removebody");
  EXPECT_EQ(GUI::screen, "settings.cntkeys");
  GUI::CLIKKER->Clikker("menu.exit");
  EXPECT_TRUE(platform.exitRequested);
}

TEST_F(MenuTest, RemovingTheOwnHeroDeletesItsFileAfterTheEditorsSave) {
  // The hero file has to exist before the start, which is when the list of heroes is filled.
  engine::WriteFileAtomic(GMS::FILEPATH + "MyHeroes/bob.xml",
                          R"(<bodys><body name="bob" model="human"><hero/><my/></body></bodys>)");
  Start("menu.main");
  auto it = game::BodyMaker::list.find("bob");
  ASSERT_NE(it, game::BodyMaker::list.end());
  // This selects the hero that the removal acts on; without a current body the action does
  // nothing.
  GUI::CURRENT_BODY = it->second;
  bool saved = false;
  StGUI::Routes()["test.edit"] = [&](const std::string&) {
    auto screen = std::make_shared<GUIScreenBasic>(true);
    // Leaving the screen writes the file again and drops the current body. The removal therefore
    // has to know the hero before it navigates and delete the file after it, or the file would
    // come back.
    screen->ListernerX([&] {
      // The editor's clean-up writes the hero file once more.
      saved = engine::WriteFileAtomic(GMS::FILEPATH + "MyHeroes/bob.xml",
                                      R"(<bodys><body name="bob" model="human"><hero/><my/></body></bodys>)");
      GUI::CURRENT_BODY.reset();
    });
    return engine::DisplayPtr(screen);
  };
  GUI::NavigateTo("test.edit");
  GUI::CLIKKER->Special("special.removebody");
  // This proves that the late save did happen, so the missing file checked next was deleted after
  // it.
  EXPECT_TRUE(saved);
  EXPECT_FALSE(engine::FileExists(GMS::FILEPATH + "MyHeroes/bob.xml"));
  EXPECT_EQ(GUI::screen, "menu.team");
  EXPECT_EQ(std::count(GUI::HERO_NAMES.begin(), GUI::HERO_NAMES.end(), "bob"), 0);
  StGUI::Routes().erase("test.edit");
}

TEST_F(MenuTest, AMissingMenuFileShowsTheErrorScreen) {
  testsupport::TempFolder data;
  // A data tree with everything but the menu atlas movie.
  std::filesystem::copy(BLAST_DATA_DIR, data.Dir(), std::filesystem::copy_options::recursive);
  std::filesystem::remove(data.Dir() + "Menu/redmenu.movie.xml");
  // The folder is switched before the start, so that the menu looks for its files in the
  // incomplete copy.
  engine::SetAppFolder(data.Dir());
  GMS::RunMenu("menu.main");
  RunFrames(20);
  EXPECT_FALSE(KBControl::active);
  auto* error = Main::STAGE->GetChildByName(ErrorCatch::NAME);
  ASSERT_TRUE(error);
  bool named = false;
  // One log line has to name the file, so that the player's report tells which one is missing.
  for (const std::string& l : Lines()) named = named || l.find("Menu/redmenu") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(MenuTest, AnAtlasLargerThanTheLargestTextureIsReported) {
  auto* renderer = dynamic_cast<engine::NullRenderer*>(engine::Get().renderer.get());
  ASSERT_TRUE(renderer);
  // The limit is lowered on the null renderer so far that the real menu atlas cannot fit. The
  // start must then end on the error screen with the keys still off.
  renderer->maxTextureHeight = 64;
  GMS::RunMenu("menu.main");
  RunFrames(20);
  EXPECT_FALSE(KBControl::active);
  EXPECT_TRUE(Main::STAGE->GetChildByName(ErrorCatch::NAME));
}

}  // namespace

namespace {

using menutest::MenuTest;

TEST_F(MenuTest, ASecondStartReplacesTheRunningMenu) {
  Start("menu.main");
  std::weak_ptr<engine::Stage> first = GUI::stage;
  // The remembered screen is cleared so that only the request decides what the second start opens.
  GUI::LASTSCREEN.clear();
  Start("menu.play");
  EXPECT_TRUE(first.expired());
  // A single stage is left, so the first menu was taken down and not just covered by the second.
  EXPECT_EQ(Main::STAGE->GpuStages().size(), 1u);
  EXPECT_EQ(GUI::screen, "menu.play");
}

}  // namespace

namespace {

using menutest::MenuTest;

TEST_F(MenuTest, DeveloperKeysRebuildWithTheValueAndReloadTheMenu) {
  GMS::DEBUG = true;
  game::MyBodyCreator bob("bob", 0xFFEDCB);
  // The hero is saved before the start so that the menu finds him when "menu.edithero" is opened
  // with his name.
  ASSERT_TRUE(game::MyBodySave(*bob.b));
  Start("menu.main");
  GUI::NavigateTo("menu.edithero", "bob");
  Key(119);  // F8: coins, and the same screen again, on the same hero
  EXPECT_EQ(GUI::screen, "menu.edithero");
  EXPECT_EQ(GUI::screenValue, "bob");
  ASSERT_TRUE(Find("edithero"));
  ASSERT_TRUE(GUI::CURRENT_BODY);
  EXPECT_EQ(GUI::CURRENT_BODY->name, "bob");
  std::weak_ptr<engine::Stage> before = GUI::stage;
  Key(122);  // F11: the menu goes and comes back on the main screen
  // Waiting for the keys alone would end the loop at once, since they are still active from the
  // old menu. The old stage has to be gone as well, with 60 frames as the limit.
  for (int i = 0; i < 60 && (before.lock() || !KBControl::active); ++i) RunFrames(1);
  EXPECT_TRUE(before.expired());
  EXPECT_EQ(GUI::screen, "menu.main");
  EXPECT_TRUE(GUI::Running());
}

}  // namespace
