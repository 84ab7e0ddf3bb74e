// The screen base and the control kit, on the real menu atlas.
#include <cmath>

#include "MenuFixture.h"
#include "engine/Movie.h"
#include "menu/Atlaser.h"
#include "menu/GUIScreenBasic.h"
#include "menu/KeyTarget.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/GameLogo.h"
#include "menu/controls/OnOffSwitcher.h"
#include "menu/controls/RedLighter.h"
#include "menu/controls/Slider.h"
#include "menu/controls/SocialButtons.h"
#include "menu/controls/vSwitcher.h"

namespace {

using menutest::MenuTest;

// A screen of the kit: three buttons, a group that is a focus target itself, a final switcher
// and a slider.
class KitScreen : public GUIScreenBasic {
 public:
  // The handler captures this, so the buttons must not be clicked after the screen is gone. They
  // are placed in the order a, b, c, and the focus table below relies on that order for its first
  // and last entries.
  KitScreen() : GUIScreenBasic(true) {
    auto click = [this](const std::string& n) { clicks.push_back(n); };
    for (const char* n : {"a", "b", "c"}) Place(ButtonGUI::Create(n, "", "", "", 0, click));
  }
  std::vector<std::string> clicks;
};

// A focus target that notes each action it is handed. final_ is what KAfinal answers: with true
// the focus walk lists the group itself but does not go down into its children.
class Group : public engine::Sprite, public KeyTarget {
 public:
  explicit Group(bool final) : final_(final) {}
  void KAinput(const std::string& action) override { got.push_back(action); }
  bool KAfinal() const override { return final_; }
  std::vector<std::string> got;
  bool final_;
};

TEST_F(MenuTest, FocusMovesByKeysAndPadAsATable) {
  Start("menu.main");
  auto screen = std::make_shared<KitScreen>();
  StGUI::BuildScreen("none");
  StGUI::STAGE->AddChild(screen);
  // The focus list is taken from what is on the stage at this moment, so the screen has to be
  // added first.
  GUI::KEYER->InitScreen();
  // The pad: the first controller's d-pad, A (jump) and Start (pause) by the default bindings.
  PlayerData::PADKEYS = PlayerData::DefaultPadKeys();
  engine::Get().input.controllerAdded.Dispatch({0, "pad"});
  // Each call is a whole press: the control goes to 1 and then back to 0, on the same controller
  // id 0 that was announced above.
  auto pad = [](const std::string& id) {
    engine::Get().input.controls.Dispatch({0, id, 1, 0, 1});
    engine::Get().input.controls.Dispatch({0, id, 0, 0, 1});
  };
  struct Step {
    std::string input;  // a key code or a pad control
    std::string focused, clicked;
  } steps[] = {
      {"87", "a", ""},         // W with nothing focused: the first
      {"87", "c", ""},         // W again wraps to the last
      {"83", "a", ""},         // S wraps forward
      {"70", "a", "a"},        // F presses
      {"32", "a", "a"},        // space presses
      {"68", "a", ""},         // D: a button does nothing with right
      {"BUTTON_17", "b", ""},  // d-pad down
      {"BUTTON_16", "a", ""},  // d-pad up
      {"BUTTON_5", "a", "a"},  // A (jump) presses
      {"69", "a", ""},         // E, the hero key, does nothing in the menus
  };
  for (const Step& s : steps) {
    // The clicks pile up over the whole table, so each row compares against the count before its
    // input. The BUTTON_5 row, for example, goes from 2 to 3 and yields 1.
    size_t before = screen->clicks.size();
    // Pad controls are told apart by their leading B. Anything else must be a decimal key code,
    // since std::stoul throws on text that does not start with a number.
    if (s.input[0] == 'B')
      pad(s.input);
    else
      Key(static_cast<uint32_t>(std::stoul(s.input)));
    ASSERT_TRUE(GUI::KEYER->Focused()) << s.input;
    EXPECT_EQ(GUI::KEYER->Focused()->name, s.focused) << s.input;
    EXPECT_EQ(screen->clicks.size() - before, s.clicked.empty() ? 0u : 1u) << s.input;
  }
  GUI::backscreen = "menu.settings";
  pad("BUTTON_7");  // Start is the pause key: back
  EXPECT_EQ(GUI::screen, "menu.settings");
}

// The expected list shows the order of the walk: "open" comes before its child "inner", "closed"
// stands in the list without "hidden", and siblings keep the order in which they joined the stage.
TEST_F(MenuTest, TheWalkTakesParentsFirstAndSkipsFinalGroupsAndButtons) {
  Start("menu.main");
  StGUI::BuildScreen("none");
  auto open = std::make_shared<Group>(false);
  open->name = "open";
  auto inner = ButtonGUI::Create("inner");
  open->AddChild(inner);
  auto closed = std::make_shared<Group>(true);
  closed->name = "closed";
  closed->AddChild(ButtonGUI::Create("hidden"));
  auto button = ButtonGUI::Create("button");
  StGUI::STAGE->AddChild(open);
  StGUI::STAGE->AddChild(closed);
  StGUI::STAGE->AddChild(button);
  GUI::KEYER->InitScreen();
  std::vector<std::string> names;
  for (auto* o : GUI::KEYER->Inputs()) names.push_back(o->name);
  EXPECT_EQ(names, (std::vector<std::string>{"open", "inner", "closed", "button"}));
  // With nothing focused, down picks the first entry, which is "open". The move itself is not
  // passed on to the group, so only the following left shows up in its record.
  Key(KBControl::act_down);
  Key(KBControl::act_left);
  EXPECT_EQ(open->got, (std::vector<std::string>{"left"}));
}

// The second opacity depends on the first: 1 blinks to 0.5 and 0.4 to 0.2, each to its half, while
// a part at 0 would stay invisible that way and goes to 0.3 instead.
TEST_F(MenuTest, TheFocusedPartBlinksBetweenItsTwoOpacities) {
  Start("menu.main");
  struct Case {
    float start, other;
  } cases[] = {{1, 0.5f}, {0, 0.3f}, {0.4f, 0.2f}};
  for (const Case& c : cases) {
    StGUI::BuildScreen("none");
    auto a = ButtonGUI::Create("a");
    auto b = ButtonGUI::Create("b");
    // The opacity has to be set before the part is focused, because this is the value the blinking
    // returns to and the one restored at the end.
    a->alpha = c.start;
    StGUI::STAGE->AddChild(a);
    StGUI::STAGE->AddChild(b);
    GUI::KEYER->InitScreen();
    EXPECT_EQ(GUI::KEYER->blinkTime, 7);
    Key(KBControl::act_down);
    std::vector<float> seen;
    // Forty frames at one change in nine give at least four changes, enough for the three entries
    // asked for below. Only a value that differs from the previous one is noted.
    for (int f = 0; f < 40; ++f) {
      RunFrames(1);
      if (seen.empty() || seen.back() != a->alpha) seen.push_back(a->alpha);
    }
    ASSERT_GE(seen.size(), 3u);
    for (float v : seen) EXPECT_TRUE(v == c.start || std::fabs(v - c.other) < 1e-6f) << v;
    // Changes come every ninth frame.
    int changes = 0;
    float last = a->alpha;
    // Ninety frames are ten whole periods of nine, so the count is 10 wherever in a period the
    // loop begins.
    for (int f = 0; f < 90; ++f) {
      RunFrames(1);
      if (a->alpha != last) ++changes;
      last = a->alpha;
    }
    EXPECT_EQ(changes, 10);
    Key(KBControl::act_down);  // leaving restores it
    EXPECT_FLOAT_EQ(a->alpha, c.start);
  }
}

TEST_F(MenuTest, PlaceAndCenterStackInMenuUnits) {
  Start("menu.main");
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  auto screen = std::make_shared<GUIScreenBasic>(true);
  auto one = ButtonGUI::Create("one");
  auto two = ButtonGUI::Create("two");
  auto side = ButtonGUI::Create("side");
  screen->Place(one);
  screen->Place(two);
  // This button goes in through AddChild and not Place, so the test gives it the menu scale and
  // its position itself, one unit to the right of "two" and on the same row.
  side->scaleX = side->scaleY = unit;
  side->x = two->x + two->Width() + unit;
  side->y = two->y;
  screen->AddChild(side);
  EXPECT_FLOAT_EQ(one->y, unit);
  EXPECT_FLOAT_EQ(two->y, one->y + one->Height() + unit);
  EXPECT_FLOAT_EQ(one->x, kWidth / 2.f - one->Width() / 2);
  // An item already at the scale is left alone; a screen-sized text is not scaled with scaleto off.
  auto text = engine::TextField::Create(kWidth, 40, "x", "pixo", 8 * unit);
  screen->Place(text, true, false);
  EXPECT_FLOAT_EQ(text->scaleX, 1);
  // The side button counts as if it were stacked.
  const float y1 = one->y;
  // The sum is cut to a whole number after each addition, not once at the end, and the order of
  // the items matters for that. Two heights of 10.6 give 10 and then 20, where a single cut of
  // 21.2 would give 21.
  double sum = 0;
  for (engine::DisplayObject* c :
       std::vector<engine::DisplayObject*>{one.get(), two.get(), side.get(), text.get()})
    sum = std::trunc(sum + c->Height());
  screen->Center();
  // Centering moves the items by half of the free height, cut to a whole number: 301 left over
  // would move them by 150.
  EXPECT_FLOAT_EQ(one->y - y1, static_cast<float>(std::trunc((kHeight - sum) / 2)));
}

TEST_F(MenuTest, TheCleanUpRunsOnceWhenTheScreenLeaves) {
  Start("menu.main");
  int extra = 0;
  auto screen = std::make_shared<GUIScreenBasic>(true);
  screen->ListernerX([&] { ++extra; });
  auto pop = std::make_shared<engine::Sprite>();
  screen->AddChild(pop);
  StGUI::STAGE->AddChild(screen);
  // Taking a child off the stage must not count as the screen's own leaving, so the counter is
  // still 0 afterwards.
  pop->RemoveFromParent(true);  // a pop-up the screen holds
  EXPECT_EQ(screen->CleanUps(), 0);
  GUI::NavigateTo("menu.play");
  EXPECT_EQ(screen->CleanUps(), 1);
  EXPECT_EQ(extra, 1);
  // A screen that has already cleaned up may come back and leave again; the counter stays at 1, so
  // the extra function is not run on resources it has already released.
  StGUI::STAGE->AddChild(screen);
  screen->RemoveFromParent();
  EXPECT_EQ(screen->CleanUps(), 1);
  auto quiet = std::make_shared<GUIScreenBasic>(true);
  quiet->ListernerX();
  // Cancelling after registering leaves nothing to run, and the later removal keeps the counter at
  // 0.
  quiet->CleanListener();
  StGUI::STAGE->AddChild(quiet);
  quiet->RemoveFromParent();
  EXPECT_EQ(quiet->CleanUps(), 0);
}

// The table covers how the down picture is chosen: an empty name or "OFF" puts OFF before the
// "_00" of the up picture, "CLICK" means no down picture, and a full picture name is taken as it
// is.
TEST_F(MenuTest, ButtonPicturesColoursAndKeys) {
  Start("menu.main");
  struct Case {
    std::string up, down, wantUp, wantDown;
  } cases[] = {
      {"", "", "button-regular_00", "button-regularOFF_00"},
      {"button-ask_00", "OFF", "button-ask_00", "button-askOFF_00"},
      {"button-color_00", "CLICK", "button-color_00", ""},
      {"button-gPlay_00", "button-gPlay_00", "button-gPlay_00", "button-gPlay_00"},
  };
  for (const Case& c : cases) {
    auto b = ButtonGUI::Create("x", "", c.up, c.down);
    EXPECT_EQ(b->UpName(), c.wantUp);
    EXPECT_EQ(b->DownName(), c.wantDown);
    EXPECT_TRUE(StGUI::atlas->GetTexture(c.wantUp)) << c.wantUp;
    if (!c.wantDown.empty()) EXPECT_TRUE(StGUI::atlas->GetTexture(c.wantDown)) << c.wantDown;
  }
  // The name "menu.back" wins over the arguments: the green passed here gives way to BADCOLOR, and
  // the label shows the translation of the name in place of "XXX".
  auto back = ButtonGUI::Create("menu.back", "XXX", "", "", 0x00FF00);
  EXPECT_EQ(back->colour, GUI::BADCOLOR);
  EXPECT_EQ(back->Background()->color, GUI::BADCOLOR);
  EXPECT_EQ(back->Label()->Text(), Lang::GS("menu.back"));
  auto plain = ButtonGUI::Create("menu.play", "XXX");
  EXPECT_EQ(plain->colour, GUI::DEFCOLOR);
  int clicks = 0;
  // Only the first of the three inputs counts: enter clicks, left does nothing on a button, and a
  // disabled button ignores enter, which leaves the count at 1.
  auto own = ButtonGUI::Create("own", "", "", "", 0, [&](const std::string& n) { clicks += n == "own"; });
  own->KAinput("enter");
  own->KAinput("left");
  own->enabled = false;
  own->KAinput("enter");
  EXPECT_EQ(clicks, 1);
  // The default handler is the one of this menu start.
  StGUI::STAGE->AddChild(plain);
  plain->KAinput("enter");
  EXPECT_EQ(GUI::screen, "menu.play");
}

TEST_F(MenuTest, SwitchersAndTheSliderStep) {
  Start("menu.main");
  std::vector<std::string> got;
  // The values and the texts are parallel lists, and the switcher starts on "10", the last one.
  // Right wraps to "2", left wraps back to "10", left again gives "7", and enter steps forward
  // like right, to "10".
  vSwitcher sizes({"2", "4", "5", "7", "10"}, {"a", "b", "c", "d", "e"}, "cap", "10",
                  [&](const std::string& v) { got.push_back(v); });
  EXPECT_EQ(sizes.ValueText(), "e");
  sizes.KAinput("right");
  sizes.KAinput("left");
  sizes.KAinput("left");
  sizes.KAinput("enter");
  EXPECT_EQ(got, (std::vector<std::string>{"2", "10", "7", "10"}));
  EXPECT_EQ(sizes.ValueText(), "e");
  // A start value that is not in the list falls back to the first entry, so "3" shows "a".
  vSwitcher absent({"2", "4"}, {"a", "b"}, "", "3", [&](const std::string& v) { got.push_back(v); });
  EXPECT_EQ(absent.ValueText(), "a");
  EXPECT_TRUE(absent.KAfinal());
  EXPECT_TRUE(absent.KAblinker());

  std::vector<bool> states;
  OnOffSwitcher sw(100, "x", [&](bool s) { states.push_back(s); });
  // Enter and left both flip the state, and the switcher starts switched off, so the reports are
  // true and then false.
  sw.KAinput("enter");
  sw.KAinput("left");
  EXPECT_EQ(states, (std::vector<bool>{true, false}));

  std::vector<double> fractions;
  auto slider = std::make_shared<Slider>([&](double f) { fractions.push_back(f); }, 300);
  slider->x = 100;
  slider->y = 100;
  StGUI::STAGE->AddChild(slider);
  // From 0.02 a step to the left would go below zero and is held at 0. Enter reports nothing, so
  // the list holds a single value.
  slider->SetTo(0.02);
  slider->KAinput("left");
  slider->KAinput("enter");
  EXPECT_EQ(fractions, (std::vector<double>{0}));
  slider->SetTo(1.7);
  EXPECT_FLOAT_EQ(slider->Handle()->x, 300 - slider->Handle()->Width());
  EXPECT_TRUE(fractions.size() == 1) << "SetTo reports nothing";
  const float y = 100 + slider->Height() / 2;
  // The slider starts at 100 and is 300 wide, so a touch at 250 is 150 along it, or 0.5. The
  // touches at 10 and 900 fall outside and are held at 0 and 1. The end of the touch reports too,
  // making four new values after the one from the keys.
  Touch(engine::TouchPhase::Began, 250, y);
  Touch(engine::TouchPhase::Moved, 10, y);   // past the left end
  Touch(engine::TouchPhase::Moved, 900, y);  // past the right end
  Touch(engine::TouchPhase::Ended, 900, y);
  ASSERT_EQ(fractions.size(), 5u);
  EXPECT_DOUBLE_EQ(fractions[1], 0.5);
  EXPECT_DOUBLE_EQ(fractions[2], 0);
  EXPECT_DOUBLE_EQ(fractions[3], 1);
}

TEST_F(MenuTest, TheLogoOpensTheDeveloperScreenOnTheTenthTapOnly) {
  Start("menu.main");
  for (bool debug : {false, true}) {
    GMS::DEBUG = debug;
    GUI::NavigateTo("menu.main");
    auto logo = std::make_shared<GameLogo>(true);
    StGUI::STAGE->AddChild(logo);
    int opened = 0;
    for (int tap = 1; tap <= 11; ++tap) {
      // The name is put back by hand before each tap, so that finding the developer screen
      // afterwards proves that this very tap opened it.
      GUI::screen = "menu.main";
      TapOn(logo.get());
      if (GUI::screen != "dev.mainscreen") continue;
      ++opened;
      if (!debug) EXPECT_EQ(tap, 10);
      // The navigation removed the logo; a fresh one carries on with the count so far.
      int taps = logo->taps;
      // Without the carried count the new logo would start from zero, and the eleventh tap would
      // not show that the screen stays shut after the tenth.
      logo = std::make_shared<GameLogo>(true);
      logo->taps = taps;
      StGUI::STAGE->AddChild(logo);
    }
    EXPECT_EQ(opened, debug ? 11 : 1);
  }
}

TEST_F(MenuTest, StripesStayBoundedAndStopWithTheBackground) {
  Start("menu.main");
  uint64_t seed = 7;
  auto red = std::make_shared<RedLighter>([&] {
    // A small generator with a fixed seed makes the run repeatable. The multiplication wraps
    // around, as unsigned arithmetic may, and the top 53 bits divided by two to the 53rd give a
    // number from 0 up to but not including 1.
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(seed >> 11) / 9007199254740992.0;
  });
  StGUI::STAGE->AddChild(red);
  int most = 0;
  for (int f = 0; f < 10000; ++f) {
    red->Frame();
    most = std::max(most, red->Stripes());
  }
  // Without this check the upper bound would also pass if no stripe were ever made.
  EXPECT_GT(most, 0);
  EXPECT_LT(most, 40);
  red->RemoveFromParent();
  // The count is read after the removal, so any stripe added or dropped in the next ten frames
  // would show.
  int now = red->Stripes();
  RunFrames(10);
  EXPECT_EQ(red->Stripes(), now);
}

TEST_F(MenuTest, SocialButtonsOpenTheirPages) {
  Start("menu.main");
  auto row = std::make_shared<SocialButtons>();
  ASSERT_EQ(row->NumChildren(), 5);
  auto* first = dynamic_cast<ButtonGUI*>(row->GetChildAt(0));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "special.vk");
  EXPECT_EQ(first->DownName(), "bcos-off_00");
  EXPECT_TRUE(StGUI::atlas->GetTexture("bcos-off_00"));
  EXPECT_LT(first->x, row->GetChildAt(1)->x);
  // The row is not on the stage here; the key input reaches the button's handler directly, and the
  // headless platform keeps the address in lastUrl.
  first->KAinput("enter");
  EXPECT_NE(engine::HeadlessPlatform().lastUrl, "");
}

}  // namespace
