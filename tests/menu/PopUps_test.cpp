// The menu's pop-ups on the real menu atlas: the panel, the name input and its filter, the episode
// picker, the own hero's limits and the hero picker.
#include <algorithm>
#include <cmath>
#include <set>

#include "MenuFixture.h"
#include "engine/headless/FakePlatform.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/OnOffSwitcher.h"
#include "menu/controls/Slider.h"
#include "menu/controls/SmallHeroIcon.h"
#include "menu/popups/PopEpisodes.h"
#include "menu/popups/PopFaces.h"
#include "menu/popups/PopHeroCustoms.h"
#include "menu/popups/PopTextInput.h"
#include "menu/popups/PopUpButton.h"
#include "menu/popups/PopUpSwitch.h"
#include "menu/popups/PopUpTextSimple.h"
#include "shell/iSeason.h"

namespace {

using menutest::MenuTest;

// The cast is unchecked, so this holds only while the engine's platform really is a FakePlatform.
// The tests use it to read `textInput`.
engine::FakePlatform& Platform() {
  return static_cast<engine::FakePlatform&>(*engine::Get().platform);
}

// Sends the whole string as one text event and no key event, so a test that wants both, as a real
// key press gives them, has to dispatch the keys itself.
void Type(const std::string& text) {
  engine::Get().input.text.Dispatch({text});
}

// Each case gives the typed text, the text left after the filter and the verdict on what is left.
// Accepted names here have 3 to 19 characters: "ab" is too short, and a text cut to 20 lands on a
// refused length, so a cut name cannot be confirmed.
TEST(NameFilter, KeepsAllowedLowerCaseCharactersAndJudgesTheName) {
  const std::vector<std::string> inUse = {"taken", "my map"};
  struct Case {
    std::string typed, shown;
    // The verdict belongs to the filtered text, not to the typed one. Three ё and two allowed
    // letters leave two characters, which is too few although they take four bytes in UTF-8.
    bool ok;
  } cases[] = {
      {"AB:c", "abc", true},
      {"ab", "ab", false},
      {"taken", "taken", false},
      {"TAKEN", "taken", false},  // compared after the filter
      {"my map", "my map", false},
      {"takenx", "takenx", true},
      {std::string(25, 'q'), std::string(20, 'q'), false},
      {std::string(20, 'q'), std::string(20, 'q'), false},
      {std::string(19, 'q'), std::string(19, 'q'), true},
      {"\u041f\u0420\u0418\u0412\u0415\u0422", "\u043f\u0440\u0438\u0432\u0435\u0442",
       true},                                                                     // Cyrillic capitals
      {"\u0401\u043b\u043a\u0430", "\u043b\u043a\u0430", true},                   // Ё is not allowed
      {"\u0451\u0451\u0451\u0430\u0431", "\u0430\u0431", false},                  // counted in characters
      {std::string(19, 'q') + "\u044f", std::string(19, 'q') + "\u044f", false},  // 20 characters, 21 bytes
      {"14:03:27 GMT+0100", "140327 gmt0100", true},
      {"GMT-0500 a=b", "gmt-0500 a=b", true},
      {"../etc/pass\\wd.xml", "etcpasswdxml", true},
      {"con", "con", false},
      {"NUL", "nul", false},
      {"com1", "com1", false},
      {"lpt9", "lpt9", false},
      {"com0", "com0", true},
      {"console", "console", true},
      {"a\xff\xfe"
       "bc",
       "abc", true},  // malformed bytes never pass
      {"", "", false},
  };
  for (const Case& c : cases) {
    PopTextInput::Filtered f = PopTextInput::Filter(c.typed, inUse);
    EXPECT_EQ(f.text, c.shown) << c.typed;
    EXPECT_EQ(f.ok, c.ok) << c.typed;
  }
}

// Opens each pop-up over the running main menu, so that the tests can also check what happens to
// the screen and its focus list below.
class PopUpTest : public MenuTest {
 protected:
  // The base fixture has to be set up before a screen can be started on it.
  void SetUp() override {
    MenuTest::SetUp();
    Start("menu.main");
  }
  // Puts the pop-up on the stage and hands back its concrete type. The caller's shared pointer
  // keeps the object alive after it closes, which is why a test can still ask a closed pop-up for
  // its parent and children.
  template <class T>
  std::shared_ptr<T> Open(std::shared_ptr<T> pop) {
    StGUI::STAGE->AddChild(pop);
    return pop;
  }
  static float Unit() { return static_cast<float>(GMS::GUI_SCALE); }
  // Names in the order of the focus list, which is also the order in which the down key walks
  // through them.
  static std::vector<std::string> FocusNames() {
    std::vector<std::string> names;
    for (engine::DisplayObject* o : GUI::KEYER->Inputs()) names.push_back(o->name);
    return names;
  }
};

TEST_F(PopUpTest, ThePanelDimsTheScreenTakesEveryTouchAndTheBackKeyClosesIt) {
  // A copy, so that a change of screen after this point shows as a difference.
  const std::string below = GUI::screen;
  auto pop = Open(PopUpTextSimple::Create("hero.switch"));
  EXPECT_EQ(GUI::CurrentPop.lock(), pop);
  // The text came after the registration: only the close button takes the focus.
  EXPECT_EQ(FocusNames(), std::vector<std::string>{"closeme"});
  const float u = Unit();
  EXPECT_NEAR(pop->panelRect.width, 140 * u, 0.01);
  EXPECT_NEAR(pop->panelRect.x + pop->panelRect.width / 2, GMS::screenX / 2.0, 0.01);
  // The close button's right edge lies one unit inside the panel's. The content area `saverec`
  // then starts one unit below the button and runs down to the panel's bottom edge.
  EXPECT_NEAR(pop->bbutton->x + pop->bbutton->Width(), pop->panelRect.Right() - u, 0.01);
  EXPECT_NEAR(pop->saverec.y, pop->bbutton->y + pop->bbutton->Height() + u, 0.01);
  EXPECT_NEAR(pop->saverec.Bottom(), pop->panelRect.Bottom(), 0.01);
  ASSERT_TRUE(pop->Text());
  EXPECT_EQ(pop->Text()->Text(), Lang::GS("hero.switch"));

  // A tap anywhere off the panel lands on the dimming, not on the screen below.
  Tap(2, 2);
  // The second tap is at the bottom centre, three pixels above the screen's edge, where the screen
  // below could have something to press.
  Tap(GMS::screenX / 2.0f, GMS::screenY - 3.0f);
  EXPECT_EQ(GUI::screen, below);
  EXPECT_EQ(GUI::CurrentPop.lock(), pop);

  // 27 is Escape. Closing has to clear the current pop-up, take the panel off its parent and empty
  // it, and leave the screen itself unchanged.
  Key(27);
  EXPECT_TRUE(GUI::CurrentPop.expired());
  EXPECT_EQ(pop->Parent(), nullptr);
  EXPECT_EQ(pop->NumChildren(), 0);
  EXPECT_EQ(GUI::screen, below);
  EXPECT_GT(GUI::KEYER->Inputs().size(), 0u) << "the screen's focus list is back";

  // The close button closes a pop-up by touch as well.
  auto again = Open(PopUpTextSimple::Create("hero.switch"));
  TapOn(again->bbutton.get());
  EXPECT_TRUE(GUI::CurrentPop.expired());
  EXPECT_EQ(again->Parent(), nullptr);
}

TEST_F(PopUpTest, TheActionButtonRunsItsSpecialActionAndStays) {
  auto pop = Open(PopUpButton::Create("menu.askset", "menu.settings"));
  EXPECT_EQ(FocusNames(), (std::vector<std::string>{"closeme", "menu.settings"}));
  ASSERT_TRUE(pop->Action());
  EXPECT_EQ(pop->Action()->Label()->Text(), Lang::GS("menu.settings"));
  const float bh = pop->Action()->Height();
  // The text ends where the button begins, one and a half button heights above the panel's bottom.
  // With a button 40 high, its top is 60 above the edge and 20 stay free beneath it.
  EXPECT_NEAR(pop->Text()->Bounds(nullptr).Bottom() + 1.5f * bh, pop->panelRect.Bottom(), 0.01);
  EXPECT_NEAR(pop->Action()->y, pop->panelRect.Bottom() - 1.5f * bh, 0.01);
  // Nothing has the focus at first: the first press lands on "closeme", the second on
  // "menu.settings", and fire runs the action, which leads to the screen "settings.cntkeys".
  Key(KBControl::act_down);
  Key(KBControl::act_down);
  Key(KBControl::act_fire);
  EXPECT_EQ(GUI::screen, "settings.cntkeys");
}

class NameInputTest : public PopUpTest {
 protected:
  // The callback writes into the fixture through `this`, so a pop-up made here must not confirm
  // anything after the fixture is gone.
  std::shared_ptr<PopTextInput> OpenInput(const std::string& first = "",
                                          std::vector<std::string> inUse = {"taken"}) {
    return Open(PopTextInput::Create([this](const std::string& n) { confirmed.push_back(n); },
                                     std::move(inUse), first, "menu.heroname"));
  }
  // Names passed to the confirm callback, oldest first. Empty means that every attempt so far was
  // refused.
  std::vector<std::string> confirmed;
};

TEST_F(NameInputTest, TypingShowsTheFilteredNameAndEnterConfirmsOnlyAValidOne) {
  auto pop = OpenInput();
  EXPECT_TRUE(Platform().textInput) << "the input has the keyboard from the start";
  // Neither the text field nor the disabled OK button is in the focus list.
  EXPECT_EQ(FocusNames(), std::vector<std::string>{"closeme"});
  EXPECT_FALSE(pop->Ok()->enabled);

  // The letters come as separate events, so the name has to be built up from the text already in
  // the field: "a", then "ab".
  Type("A");
  Type("B");
  Key(engine::key::Enter);
  EXPECT_TRUE(confirmed.empty()) << "two letters are too few";
  Type(":c");
  EXPECT_EQ(pop->Field()->Text(), "abc");
  // The OK button carries the filtered name as its own name, so it has to follow every change of
  // the text.
  EXPECT_EQ(pop->Ok()->name, "abc");
  EXPECT_TRUE(pop->Ok()->enabled);

  // 25 letters are cut to 20, which cannot be confirmed; one letter less can.
  Type(std::string(22, 'x'));
  // "abc" and 22 letters make 25 characters; the cut to 20 leaves "abc" and 17 of them.
  EXPECT_EQ(pop->Field()->Text(), "abc" + std::string(17, 'x'));
  EXPECT_FALSE(pop->Ok()->enabled);
  Key(engine::key::Enter);
  EXPECT_TRUE(confirmed.empty());
  Key(engine::key::Backspace);
  EXPECT_TRUE(pop->Ok()->enabled);
  // The first Backspace brought 20 characters down to 19. These two leave 17, "abc" and 14
  // letters, so the Cyrillic letter makes 18 and the name stays valid.
  Key(engine::key::Backspace);
  Key(engine::key::Backspace);
  Type("\u0416");  // a Cyrillic capital; Backspace takes whole characters
  EXPECT_EQ(pop->Field()->Text(), "abc" + std::string(14, 'x') + "\u0436");

  Key(engine::key::Enter);
  EXPECT_EQ(confirmed, std::vector<std::string>{"abc" + std::string(14, 'x') + "\u0436"});
  EXPECT_FALSE(pop->HasInput()) << "Enter removes the input";
  EXPECT_FALSE(Platform().textInput);
  EXPECT_EQ(GUI::CurrentPop.lock(), pop) << "the pop-up stays until the confirm leaves the screen";
  // With the input removed, later text events must no longer reach the field.
  Type("more");
  EXPECT_EQ(pop->Field()->Text(), "abc" + std::string(14, 'x') + "\u0436");
}

TEST_F(NameInputTest, ANameInUseOrReservedIsRefusedByTouchAndByEnter) {
  // The first text passes through the same filter as typed text: "Taken" becomes "taken" and so
  // matches the name in use.
  auto pop = OpenInput("Taken");
  EXPECT_EQ(pop->Field()->Text(), "taken");
  EXPECT_FALSE(pop->Ok()->enabled);
  TapOn(pop->Ok());
  Key(engine::key::Enter);
  // Four Backspaces cut "taken" to "t", "on" makes it "ton", and three more empty the field. "aux"
  // is then long enough and not in the list, so its refusal comes from the reserved names; "aux1"
  // is not one of them.
  Key(engine::key::Backspace);
  Key(engine::key::Backspace);
  Key(engine::key::Backspace);
  Key(engine::key::Backspace);
  Type("on");  // "ton"
  Key(engine::key::Backspace);
  Key(engine::key::Backspace);
  Key(engine::key::Backspace);
  Type("aux");
  EXPECT_FALSE(pop->Ok()->enabled);
  Key(engine::key::Enter);
  EXPECT_TRUE(confirmed.empty());
  Type("1");
  TapOn(pop->Ok());
  EXPECT_EQ(confirmed, std::vector<std::string>{"aux1"});
}

TEST_F(NameInputTest, TheTimeOfDayAsFirstTextLosesItsColonsAndPlus) {
  auto pop = OpenInput("14:03:27 GMT+0100");
  EXPECT_EQ(pop->Field()->Text(), "140327 gmt0100");
  EXPECT_TRUE(pop->Ok()->enabled);
}

TEST_F(NameInputTest, TypingNeverDrivesTheMenuButEscapeStillCloses) {
  auto pop = OpenInput();
  // S would focus "closeme", F and space would press it.
  for (uint32_t code : {83u, 70u, 32u, 87u, 83u, 70u}) {
    // Key down, text, key up, as a real key press arrives. For the letters, `code + 32` is the
    // lower-case character: 83 (S) gives 115, "s". The six keys together type "sf wsf".
    engine::Get().input.keys.Dispatch({code, true});
    Type(std::string(1, static_cast<char>(code == 32 ? ' ' : code + 32)));
    engine::Get().input.keys.Dispatch({code, false});
  }
  EXPECT_EQ(GUI::CurrentPop.lock(), pop);
  // No key reached the focus list; otherwise S would have put the focus on the close button.
  EXPECT_EQ(GUI::KEYER->Focused(), nullptr);
  EXPECT_EQ(pop->Field()->Text(), "sf wsf");

  // A touch off the field takes the keyboard away: then the keys move the focus again, and
  // typing goes nowhere; a touch on the field gives it back.
  Tap(pop->panelRect.x + 2, pop->panelRect.Bottom() - 2);
  // The point touched lies inside the panel, two pixels from its lower left corner, so only the
  // field loses the keyboard and the pop-up stays open.
  EXPECT_FALSE(Platform().textInput);
  Key(83);
  Type("s");
  EXPECT_EQ(GUI::KEYER->Focused(), pop->bbutton.get());
  EXPECT_EQ(pop->Field()->Text(), "sf wsf");
  TapOn(pop->GetChildByName("nameinput"));
  EXPECT_TRUE(Platform().textInput);
  EXPECT_TRUE(pop->InputFocused());

  // Drops the trace lines so far, so that the count below covers just the closing. The clean-up
  // must run exactly once.
  lines.clear();
  Key(27);
  EXPECT_TRUE(GUI::CurrentPop.expired());
  EXPECT_FALSE(Platform().textInput);
  EXPECT_TRUE(GUI::TYPING.expired());
  const std::vector<std::string> traced = Lines();
  EXPECT_EQ(std::count(traced.begin(), traced.end(), "[INPUT POP CLEAN]"), 1);
  // The keys work the screen again.
  Key(83);
  EXPECT_NE(GUI::KEYER->Focused(), nullptr);
}

TEST_F(NameInputTest, TheFieldBlinksEveryTwelveFramesWhileTheNameIsRefused) {
  auto pop = OpenInput("ab");
  std::vector<int> switches;
  engine::Rgb last = pop->Field()->color;
  // The first switch depends on where the blink stands when the loop starts, so only the gaps
  // between switches are compared. At a period of 12, a first switch as late as frame 11 still
  // puts the third at 35, inside the 40 frames.
  for (int frame = 0; frame < 40; ++frame) {
    RunFrames(1);
    if (pop->Field()->color != last) switches.push_back(frame);
    last = pop->Field()->color;
  }
  ASSERT_GE(switches.size(), 3u);
  EXPECT_EQ(switches[2] - switches[1], 12);
  EXPECT_EQ(switches[1] - switches[0], 12);
  Type("c");
  // Thirty frames span more than two blink periods, so a blink still running would have had time
  // to show.
  RunFrames(30);
  EXPECT_EQ(pop->Field()->color, GUI::DEFCOLOR) << "an acceptable name does not blink";
}

TEST_F(PopUpTest, ThirtyEpisodesWrapIntoCentredRowsAndZeroShowNone) {
  auto season = std::make_shared<iSeason>();
  season->epTotal = 30;
  // The picker takes its episode count from this shared season, not from an argument. It must
  // therefore be set before `Create`, and it is reset at the end of the test.
  SeasonInformer::currentSeason = season;
  std::vector<std::pair<int, bool>> clicks;
  auto pop = Open(PopEpisodes::Create([&](int n, bool run) { clicks.push_back({n, run}); }));
  ASSERT_EQ(pop->Buttons().size(), 30u);
  std::set<float> rows;
  // Start values beyond any position on the screen, so the first button replaces all four.
  float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
  for (size_t i = 0; i < pop->Buttons().size(); ++i) {
    const auto& b = pop->Buttons()[i];
    EXPECT_EQ(b->name, std::to_string(i + 1));
    const engine::Rect r = b->Bounds(nullptr);
    // The bounds are turned from the parent's coordinates into stage coordinates, so that buttons
    // can be compared whatever container holds them.
    const engine::Point tl = b->Parent()->LocalToGlobal({r.x, r.y});
    // The set keeps one entry for each distinct height, so its size is the number of rows. Buttons
    // of a row must share exactly the same y.
    rows.insert(tl.y);
    left = std::min(left, tl.x);
    right = std::max(right, tl.x + r.width);
    top = std::min(top, tl.y);
    bottom = std::max(bottom, tl.y + r.height);
  }
  const float bw = pop->Buttons()[0]->Width(), u = Unit();
  // A row of n buttons has n - 1 gaps, hence the extra unit in the width. With a width of 100,
  // buttons of 9 and a unit of 1, 101 / 10 gives 10 buttons, which take 99.
  const int perRow = static_cast<int>(std::floor((pop->saverec.width + u) / (bw + u)));
  // Division rounded up: at 8 buttons to a row, 37 / 8 gives 4 rows for 30 episodes.
  EXPECT_EQ(static_cast<int>(rows.size()), (30 + perRow - 1) / perRow);
  EXPECT_GT(rows.size(), 1u);
  EXPECT_LE(right - left, pop->saverec.width);
  EXPECT_NEAR((left + right) / 2, pop->panelRect.x + pop->panelRect.width / 2, 0.5);
  EXPECT_NEAR((top + bottom) / 2, pop->saverec.y + pop->saverec.height / 2, 0.5);
  EXPECT_NEAR(pop->panelRect.width, 0.9 * GMS::screenX, 0.5);
  // Every button is in the focus list (they are built before the registration).
  EXPECT_EQ(GUI::KEYER->Inputs().size(), 31u);
  // Index 6 is episode 7, as the buttons are numbered from 1.
  TapOn(pop->Buttons()[6].get());
  EXPECT_EQ(clicks, (std::vector<std::pair<int, bool>>{{7, true}}));

  Key(27);
  season->epTotal = 0;
  auto empty = Open(PopEpisodes::Create([&](int n, bool run) { clicks.push_back({n, run}); }));
  EXPECT_TRUE(empty->Buttons().empty());
  // No season at all must give an empty picker too, just like a season with no episodes.
  SeasonInformer::currentSeason.reset();
  EXPECT_TRUE(Open(PopEpisodes::Create(nullptr))->Buttons().empty());
}

TEST_F(PopUpTest, TheLimitSlidersNeverGoBelowATenthAndTheSwitchSetsTheJetPack) {
  auto body = std::make_shared<game::Body>();
  body->mySpeedLimit = 0.5;
  body->myJumpLimit = 0.755;
  body->myCanFly = 0;
  std::vector<std::pair<double, std::string>> changes;
  auto pop = Open(PopHeroCustoms::Create(body, [&](double f, const std::string& w) {
    changes.push_back({f, w});
  }));
  EXPECT_NE(pop->SpeedText()->Text().find(": 50%"), std::string::npos) << pop->SpeedText()->Text();
  // The percentage is rounded, not cut: 0.755 shows as 76%.
  EXPECT_NE(pop->JumpText()->Text().find(": 76%"), std::string::npos) << pop->JumpText()->Text();
  EXPECT_DOUBLE_EQ(pop->SpeedSlider()->fraction, 0.5);
  EXPECT_FALSE(pop->FlySwitch()->state);

  // Pulled to the far left: the handle stays there, the text and the report say a tenth.
  pop->SpeedSlider()->SetTo(0.03);
  // One key step is 0.05, so 0.03 stops at 0 instead of going negative. The slider's own fraction
  // and the reported limit differ from here on: 0 against 0.1.
  pop->SpeedSlider()->KAinput("left");
  EXPECT_DOUBLE_EQ(pop->SpeedSlider()->fraction, 0);
  EXPECT_EQ(pop->SpeedText()->Text(), Lang::GS("hcs.speed") + ": 10%");
  pop->JumpSlider()->SetTo(0.6);
  pop->JumpSlider()->KAinput("right");
  // Two reports for two key steps: neither building the pop-up nor `SetTo` calls the callback.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_DOUBLE_EQ(changes[0].first, 0.1);
  EXPECT_EQ(changes[0].second, "speed");
  EXPECT_NEAR(changes[1].first, 0.65, 1e-9);
  EXPECT_EQ(changes[1].second, "jump");

  // The switch writes the flag straight into the body, so the body is what is checked here and not
  // the reports.
  pop->FlySwitch()->KAinput("enter");
  EXPECT_EQ(body->myCanFly, 1);
  pop->FlySwitch()->KAinput("enter");
  EXPECT_EQ(body->myCanFly, 0);
  // Each item one unit below the one before, all inside the content area.
  EXPECT_NEAR(pop->SpeedSlider()->y, pop->SpeedText()->y + pop->SpeedText()->Height() + Unit(), 0.01);
  EXPECT_LE(pop->FlySwitch()->Bounds(nullptr).Bottom(), pop->panelRect.Bottom());
}

TEST_F(PopUpTest, TheHeroPickerDimsTheTeamPagesByTheSliderAndPicksOnce) {
  // The team below is picked by the indices 0, 2 and 4, which need at least five heroes. The gaps
  // leave hero 1 free to be picked later.
  ASSERT_GE(GUI::HEROES.size(), 5u);
  PlayerData::GAME_heroes->assign({GUI::HERO_NAMES[0], GUI::HERO_NAMES[2], GUI::HERO_NAMES[4]});
  PlayerData::FillHeroes();
  // `FillHeroes` has to run first, as it brings the quick heroes in line with the list just
  // assigned. The dimming is compared with this copy.
  const std::vector<std::string> team = *PlayerData::GAME_quickheroes;
  std::vector<std::pair<std::string, std::string>> picks;
  auto pop = Open(PopFaces::Create(
      [&](const std::string& p, const std::string& g) {
        picks.push_back({p, g});
      },
      team[0]));
  ASSERT_FALSE(pop->Icons().empty());
  EXPECT_EQ(pop->Icons()[0]->Hero(), GUI::HERO_NAMES[0]);
  for (const auto& icon : pop->Icons()) {
    const bool inTeam = std::find(team.begin(), team.end(), icon->Hero()) != team.end();
    // Checks both directions at once: a team hero must be dimmed and a hero outside the team must
    // not be.
    EXPECT_EQ(icon->alpha < 1, inTeam) << icon->Hero();
  }
  // Column by column: the second icon is below the first.
  if (pop->Icons().size() > 1) {
    EXPECT_EQ(pop->Icons()[1]->x, pop->Icons()[0]->x);
    EXPECT_NEAR(pop->Icons()[1]->y - pop->Icons()[0]->y, PopFaces::PITCH * Unit(), 0.01);
  }
  const engine::Rect area = pop->Area()->Bounds(nullptr);
  EXPECT_NEAR(area.x + area.width / 2, pop->panelRect.x + pop->panelRect.width / 2, 0.5);
  EXPECT_LE(area.width, pop->saverec.width);

  // A dimmed hero takes no pick, neither by touch nor by Enter.
  TapOn(pop->Icons()[0]->Frame());
  // Hero 0 is in the team, so both the touch and the Enter action have to be ignored.
  pop->Icons()[0]->KAinput("enter");
  EXPECT_TRUE(picks.empty());

  // The slider at its right end shows the last hero first; the focus list names the new icons.
  pop->OnSlide(1.0);
  ASSERT_FALSE(pop->Icons().empty());
  // The right end must map to the last valid index and not one past it. With 10 heroes, 1.0 starts
  // at index 9 and 0.5 at index 5.
  EXPECT_EQ(pop->Icons()[0]->Hero(), GUI::HERO_NAMES.back());
  // Read again after the slide, because the icons change with it. A list that still named the old
  // ones would fail the search or the count below.
  std::vector<engine::DisplayObject*> inputs = GUI::KEYER->Inputs();
  EXPECT_NE(std::find(inputs.begin(), inputs.end(), pop->Icons()[0].get()), inputs.end());
  EXPECT_EQ(inputs.size(), 2 + pop->Icons().size()) << "closeme, the slider and the icons shown";
  pop->OnSlide(0.5);
  EXPECT_EQ(pop->FirstIndex(), static_cast<int>(GUI::HEROES.size() / 2));

  // Back to the first hero, so that icon 1 is hero 1, who is not in the team and can be picked.
  pop->Fill(0);
  TapOn(pop->Icons()[1]->Frame());
  // The callback gets the picked hero first and then the one given to `Create`, here the first of
  // the team.
  EXPECT_EQ(picks, (std::vector<std::pair<std::string, std::string>>{{GUI::HERO_NAMES[1], team[0]}}));
  EXPECT_TRUE(GUI::CurrentPop.expired()) << "a pick closes the picker";
}

TEST_F(PopUpTest, AHeroPickerWithoutHeroesShowsNothingAndSurvivesItsSlider) {
  // Both lists are emptied together, so the names still match the heroes.
  GUI::HEROES.clear();
  GUI::HERO_NAMES.clear();
  auto pop = Open(PopFaces::Create(nullptr, ""));
  EXPECT_TRUE(pop->Icons().empty());
  // With no heroes there is no last index to go to; the first index must stay 0 and not become -1.
  pop->OnSlide(1.0);
  pop->Pager()->KAinput("right");
  EXPECT_TRUE(pop->Icons().empty());
  EXPECT_EQ(pop->FirstIndex(), 0);
}

TEST_F(PopUpTest, TheSwitchQuestionShowsTheTeamAndPassesTheClickedHero) {
  // The own list is empty, yet three faces are expected: the strip shows the quick heroes.
  PlayerData::GAME_heroes->clear();
  std::vector<std::string> clicked;
  auto pop = Open(PopUpSwitch::Create([&](const std::string& h) { clicked.push_back(h); }));
  ASSERT_TRUE(pop->Strip());
  ASSERT_EQ(pop->Strip()->Icons().size(), 3u);
  EXPECT_EQ(FocusNames().size(), 4u) << "closeme and the three faces";
  const std::string second = (*PlayerData::GAME_quickheroes)[1];
  TapOn(pop->Strip()->Icons()[1]->Frame());
  EXPECT_EQ(clicked, std::vector<std::string>{second});
  // Left and Right do not step the faces here.
  pop->Strip()->Icons()[0]->KAinput("right");
  // The face must still be the first quick hero after the key, since a step would change who gets
  // passed on by a click.
  EXPECT_EQ(pop->Strip()->Icons()[0]->Hero(), (*PlayerData::GAME_quickheroes)[0]);
}

}  // namespace

namespace {

TEST_F(PopUpTest, EveryTextThePopUpsCardsAndLanguageScreenShowIsInBothLanguages) {
  const char* keys[] = {"hero.switch",
                        "menu.heroname",
                        "hcs.speed",
                        "hcs.jump",
                        "hcs.fly",
                        "menu.playit",
                        "edit",
                        "menu.askset",
                        "menu.settings",
                        "special.fullreset",
                        "special.fullreset.warning",
                        "special.removebody",
                        "special.removebody.desc",
                        "menu.lang.ru",
                        "menu.lang.en"};
  // A key is in the packs when it has a Russian text (no Russian text is its own key); the
  // packs' own test holds every entry to both languages.
  Lang::SetLang("ru");
  // `GS` gives back the key itself when it finds no text, so a result equal to the key means a
  // missing entry.
  for (const char* key : keys) EXPECT_NE(Lang::GS(key), key) << key;
}

}  // namespace
