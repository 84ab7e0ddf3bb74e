// The settings screens, the key and pad binding screens and the on-screen layout editor, worked
// by key, controller and touch events as a player works them.
#include "menu/screens/SettingsScreens.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/Picture.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/TouchXmaige.h"
#include "menu/controls/vSwitcher.h"
#include "menu/screens/BigSetGameGui.h"
#include "menu/screens/KeySetter.h"

namespace menutest {
namespace {

// Codes as the key events carry them. The tests also write letters as bare codes: 87, 83, 65 and
// 68 are W, S, A and D, 70 is F and 32 is space.
constexpr uint32_t kEscape = 27, kEnter = 13, kF1 = 112, kComma = 188, kTab = 9;

// Base of the fixtures below. It reads md5.dat back from disk, so a test sees what was really
// saved and not just what PlayerData holds, and it sends raw key and pad events through the
// engine's input signals.
class SettingsScreens : public MenuTest {
 protected:
  // The file is opened afresh on each call, so the text is what the last save wrote. A missing
  // file gives an empty string.
  std::string Profile() {
    std::ifstream in(GMS::FILEPATH + "md5.dat");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The text of one element of md5.dat ("<none>" when it is not there).
  std::string Element(const std::string& element) {
    std::smatch m;
    std::string text = Profile();
    if (!std::regex_search(text, m, std::regex("<" + element + ">([^<]*)</" + element + ">")))
      return "<none>";
    return m[1];
  }

  // Null means either that no control has that name or that it is of another type.
  template <class T>
  T* Get(const std::string& name) {
    return dynamic_cast<T*>(Find(name));
  }
  // Looks only at the stage's direct children and returns the first of type T, or null when there
  // is no stage. A pointer got here must not be used after a NavigateTo; the tests fetch it again.
  template <class T>
  T* Screen() {
    for (int i = 0; StGUI::STAGE && i < StGUI::STAGE->NumChildren(); ++i)
      if (auto* s = dynamic_cast<T*>(StGUI::STAGE->GetChildAt(i))) return s;
    return nullptr;
  }

  // The two halves of a key press, apart, for tests where a key is held, repeated or released
  // without a press.
  void Down(uint32_t code) { engine::Get().input.keys.Dispatch({code, true}); }
  void Up(uint32_t code) { engine::Get().input.keys.Dispatch({code, false}); }
  // Moves the focus onto the control of that name by the down key, then presses it with F.
  void PressByKeys(const std::string& control) {
    engine::DisplayObject* target = Find(control);
    ASSERT_TRUE(target) << control;
    // The limit of 30 ends the walk when the focus can't reach the control, and the check after it
    // then reports the name. A failed ASSERT leaves only this helper; the calling test runs on.
    for (int i = 0; i < 30 && GUI::KEYER->Focused() != target; ++i) Key(KBControl::act_down);
    ASSERT_EQ(GUI::KEYER->Focused(), target) << control;
    Key(KBControl::act_fire);
  }
  // A switcher's text, in the language in use.
  static std::string Shown(vSwitcher* s) { return s ? s->ValueText() : "<no switcher>"; }

  void AddController() { engine::Get().input.controllerAdded.Dispatch({0, "pad"}); }
  // The minimum tells the kinds of control apart: a stick axis reports -1 to 1, a button or a
  // trigger 0 to 1. The device is number 0, the one AddController announces.
  void Pad(const std::string& id, double value, double min = 0) {
    engine::Get().input.controls.Dispatch({0, id, value, min, 1});
  }
  bool ExitAsked() { return engine::Get().platform->ExitRequested(); }
};

// ---------------------------------------------------------------- settings

TEST_F(SettingsScreens, EachPlatformShowsItsOwnControls) {
  struct Case {
    std::string platform;
    bool fullScreen, keys, controlType;
  } cases[] = {{"pc", true, true, false}, {"android", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platform);
    Start("menu.settings");
    // Set after Start, so it is the NavigateTo below that builds the screen for this platform.
    GMS::PLATFORM = c.platform;
    GUI::NavigateTo("menu.settings");
    EXPECT_EQ(Find("fullscreen") != nullptr, c.fullScreen);
    EXPECT_TRUE(Find("language") && Find("sound") && Find("settings.cntrl") && Find("settings.game"));
    EXPECT_TRUE(Find("restartfull"));
    EXPECT_EQ(GUI::backscreen, "menu.main");
    GUI::NavigateTo("settings.cntrl");
    EXPECT_EQ(Find("settings.cntkeys") != nullptr, c.keys);
    EXPECT_EQ(Find("controltype") != nullptr, c.controlType);
    EXPECT_TRUE(Find("settings.setgs"));
    EXPECT_EQ(GUI::backscreen, "menu.settings");
    GUI::Clean();
  }
}

TEST_F(SettingsScreens, TheGamepadButtonWaitsForAController) {
  Start("menu.settings");
  EXPECT_FALSE(Find("settings.gamepadinput"));
  AddController();
  EXPECT_FALSE(Find("settings.gamepadinput")) << "the screen is built once";
  // Going to the same route again builds the screen anew, and now the controller is known.
  GUI::NavigateTo("menu.settings");
  ASSERT_TRUE(Find("settings.gamepadinput"));
  // Reaching the button by the down key also proves that it joined the focus order, not just the
  // display tree.
  PressByKeys("settings.gamepadinput");
  EXPECT_EQ(GUI::screen, "settings.gamepadinput");
}

TEST_F(SettingsScreens, EverySwitcherSavesItsFieldAtOnce) {
  PlayerData::GRAFICS = 2;  // no label of its own: the first shows, and it stays until stepped
  PlayerData::SOUND = true;
  PlayerData::SWITCH_AFTER_DEATH = true;
  PlayerData::BONUS_WEAPON = true;
  Start("settings.game");
  vSwitcher* particles = Get<vSwitcher>("particles");
  EXPECT_EQ(Shown(particles), "few");
  // The before and after texts are read from md5.dat. For particles the stored 2 shows as the
  // first label, "few", so one step right stores 1 and not 3. The full-screen case stands last
  // because it asks for a restart of the menu.
  struct Case {
    std::string route, switcher, element, before, after;
  } cases[] = {
      {"settings.game", "afterdeath", "switchafterdeath", "true", "false"},
      {"settings.game", "bonusweapon", "bonusweapon", "true", "false"},
      {"settings.game", "particles", "grafics", "2", "1"},
      {"menu.settings", "sound", "sound", "true", "false"},
      {"menu.settings", "fullscreen", "fs", "0", "1"},
  };
  GMS::PLATFORM = "android";  // the control type: android only
  GUI::NavigateTo("settings.cntrl");
  // Steps the switcher directly, without a key. This save writes the whole profile, so it also
  // shows that the unlisted grafics value 2 isn't corrected on the way out.
  Get<vSwitcher>("controltype")->Step(1);
  EXPECT_EQ(Element("controller_type"), "touch");
  EXPECT_EQ(Element("grafics"), "2") << "a value outside the list is kept";
  GMS::PLATFORM = "pc";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switcher);
    GUI::NavigateTo(c.route);
    // Fetched in each pass, since the navigation above has replaced the screen and its controls.
    vSwitcher* s = Get<vSwitcher>(c.switcher);
    ASSERT_TRUE(s);
    EXPECT_EQ(Element(c.element), c.before);
    // The right key on the focused switcher steps it, as a player does.
    for (int i = 0; i < 10 && GUI::KEYER->Focused() != s; ++i) Key(KBControl::act_down);
    Key(KBControl::act_right);
    EXPECT_EQ(Element(c.element), c.after);
  }
  RunFrames(2);  // the full-screen switch restarts, on this screen
  EXPECT_EQ(GUI::screen, "menu.settings");
}

TEST_F(SettingsScreens, TheLanguageRebuildsTheScreenInTheOtherLanguageAndKeepsTheRest) {
  PlayerData::SOUND = false;
  Start("menu.settings");
  vSwitcher* language = Get<vSwitcher>("language");
  EXPECT_EQ(Shown(language), "english");
  EXPECT_EQ(Shown(Get<vSwitcher>("sound")), "sound off");
  // By keys: the handler must not take its own switcher away while it runs.
  Key(KBControl::act_down);
  ASSERT_EQ(GUI::KEYER->Focused(), language);
  Key(KBControl::act_left);
  RunFrames(1);
  EXPECT_EQ(PlayerData::LANGUAGE, "ru");
  EXPECT_EQ(Element("language"), "ru");
  // The screen has been rebuilt, so the pointer taken at the start is stale and each control is
  // looked up by name again.
  EXPECT_NE(Get<vSwitcher>("language"), nullptr);
  EXPECT_EQ(Shown(Get<vSwitcher>("sound")), "звук выкл.");
  EXPECT_EQ(Get<ButtonGUI>("settings.game")->Label()->Text(), "игра");
  EXPECT_EQ(Element("sound"), "false");
  EXPECT_EQ(GUI::screen, "menu.settings");
  EXPECT_EQ(GUI::backscreen, "menu.main");
}

TEST_F(SettingsScreens, FullScreenRestartsOnTheSettingsScreenWithOneFocusStepPerKey) {
  GMS::PLATFORM = "pc";
  Start("menu.settings");
  vSwitcher* fs = Get<vSwitcher>("fullscreen");
  ASSERT_TRUE(fs);
  for (int i = 0; i < 10 && GUI::KEYER->Focused() != fs; ++i) Key(KBControl::act_down);
  Key(KBControl::act_fire);
  EXPECT_EQ(Element("fs"), "1") << "saved before the restart";
  // The restart runs after the key's dispatch, then the menu's chain.
  RunFrames(1);
  // Keys count only once KBControl is active, so the test waits for that, for 60 frames at most.
  // The check below fails if the menu never comes back.
  for (int i = 0; i < 60 && !KBControl::active; ++i) RunFrames(1);
  ASSERT_TRUE(KBControl::active);
  EXPECT_EQ(GUI::screen, "menu.settings");
  EXPECT_EQ(GMS::screenX, 1920);
  EXPECT_EQ(GMS::screenY, 1080);
  // One interface unit is a 120th of the screen's height, so 1080 pixels give 9.
  EXPECT_DOUBLE_EQ(GMS::GUI_SCALE, 1080 / 120.0);
  ASSERT_TRUE(Get<vSwitcher>("fullscreen"));
  EXPECT_EQ(Shown(Get<vSwitcher>("fullscreen")), "full screen");
  // If the key listener from before the restart were still attached, one press would move the
  // focus twice and land on inputs[1] at once. Two presses, checked one by one, rule that out.
  const auto inputs = GUI::KEYER->Inputs();
  ASSERT_GE(inputs.size(), 2u);
  Key(KBControl::act_down);
  EXPECT_EQ(GUI::KEYER->Focused(), inputs[0]);
  Key(KBControl::act_down);
  EXPECT_EQ(GUI::KEYER->Focused(), inputs[1]);
}

TEST_F(SettingsScreens, TheFullResetWaitsForItsPopUpsButton) {
  Start("menu.settings");
  PlayerData::SCORE = 99;
  // Writes md5.dat, so there is a file whose survival or removal can be checked.
  PlayerData::Save();
  // The tokens are kept in the secret store and not in md5.dat, so they are checked apart from the
  // folder, both when the reset is called off and when it is done.
  engine::Get().secrets->Set("blastmire.gtoken", "ACCESS");
  engine::Get().secrets->Set("blastmire.grtoken", "REFRESH");
  // Closed by the back key, then by its close button: everything stays.
  for (const char* closeBy : {"back key", "closeme"}) {
    SCOPED_TRACE(closeBy);
    TapOn(Find("restartfull"));
    // CurrentPop is a weak pointer: lock() gives the pop-up only while it is alive, so an empty
    // result below means that it was really destroyed.
    ASSERT_TRUE(GUI::CurrentPop.lock());
    ASSERT_TRUE(Find("special.fullreset"));
    if (std::string(closeBy) == "closeme")
      TapOn(Find("closeme"));
    else
      Key(kEscape);
    RunFrames(1);
    EXPECT_FALSE(GUI::CurrentPop.lock());
    // The back key is used up by the pop-up; it doesn't also leave the settings screen behind it.
    EXPECT_EQ(GUI::screen, "menu.settings");
    EXPECT_TRUE(engine::FileExists(GMS::FILEPATH + "md5.dat"));
    EXPECT_FALSE(ExitAsked());
    EXPECT_TRUE(engine::Get().secrets->Get("blastmire.grtoken"));
  }
  TapOn(Find("restartfull"));
  PressByKeys("special.fullreset");
  EXPECT_FALSE(engine::FolderExists(GMS::FILEPATH));
  EXPECT_FALSE(engine::Get().secrets->Get("blastmire.gtoken"));
  EXPECT_FALSE(engine::Get().secrets->Get("blastmire.grtoken"));
  EXPECT_TRUE(ExitAsked());
}

TEST_F(SettingsScreens, AResetThatCannotDeleteSaysSoAndTheGameGoesOn) {
  Start("menu.settings");
  PlayerData::Save();
  engine::Get().secrets->Set("blastmire.grtoken", "REFRESH");
  const std::string folder = GMS::FILEPATH;
  // Not the game's own folder: the delete is refused.
  GMS::FILEPATH = folder + "../";
  TapOn(Find("restartfull"));
  PressByKeys("special.fullreset");
  RunFrames(1);
  // Put back before anything else is checked, because the save at the end writes to this path.
  GMS::FILEPATH = folder;
  EXPECT_FALSE(ExitAsked());
  EXPECT_TRUE(engine::FileExists(folder + "md5.dat"));
  // The tokens outlive a refused delete: a reset that fails must not be half done.
  EXPECT_TRUE(engine::Get().secrets->Get("blastmire.grtoken"));
  auto pop = GUI::CurrentPop.lock();
  ASSERT_TRUE(pop);
  EXPECT_FALSE(Find("special.fullreset")) << "the question is gone";
  const auto traced = Lines();
  EXPECT_NE(std::find(traced.begin(), traced.end(), "[FULL RESET FAILED]"), traced.end());
  // The game goes on and saves as ever.
  Key(kEscape);
  EXPECT_FALSE(GUI::CurrentPop.lock());
  PlayerData::SCORE = 5;
  EXPECT_TRUE(PlayerData::Save());
}

// ---------------------------------------------------------------- keys

class KeyScreen : public SettingsScreens {
 protected:
  void SetUp() override {
    SettingsScreens::SetUp();
    // The key screen is reached through the control settings, which set the back target to
    // menu.settings. The escape test relies on this, as the key screen keeps that target.
    Start("settings.cntrl");
    GUI::NavigateTo("settings.cntkeys");
    screen = Screen<KeySetter>();
    // A fatal failure in SetUp skips the test body, so the tests can use the pointer without
    // checking it.
    ASSERT_TRUE(screen);
  }
  void StartCapture() {
    PressByKeys("settings.cntkeys.set");
    // One more release of the fire key, with no press inside the capture. It must bind nothing, or
    // each test would begin with its first row filled.
    Up(KBControl::act_fire);
    ASSERT_TRUE(screen->Capturing());
  }
  // Reads the rows in the order of KeySetter::Order(): up, down, left, right, fire, jump, hero. It
  // hides the base class's Shown, which takes a switcher.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (size_t i = 0; i < KeySetter::Order().size(); ++i) out.push_back(screen->Row(i)->Binding());
    return out;
  }
  KeySetter* screen = nullptr;
};

TEST_F(KeyScreen, ACaptureBindsByNameAndStoresJumpBeforeFire) {
  EXPECT_EQ(Shown(), (std::vector<std::string>{"w", "s", "a", "d", "f", "space", "e"}));
  StartCapture();
  // Starting a capture empties all seven rows at once, and the row that waits for a key blinks.
  EXPECT_EQ(Shown(), std::vector<std::string>(7, ""));
  EXPECT_TRUE(screen->Row(0)->Blinking());
  EXPECT_EQ(Get<ButtonGUI>("menu.back")->alpha, 0);
  // Fire is asked for before jump, but the profile stores jump first: typing 70 and then 32 is
  // saved as 32,70. The two checks on act_fire and act_jump prove that the swap is only in the
  // stored order.
  for (uint32_t k : {87u, 83u, 65u, 68u, 70u, 32u, 69u}) Key(k);
  EXPECT_FALSE(screen->Capturing());
  EXPECT_EQ(Element("Keys"), "87,83,65,68,32,70,69");
  EXPECT_EQ(KBControl::act_fire, 70u);
  EXPECT_EQ(KBControl::act_jump, 32u);
  EXPECT_EQ(Get<ButtonGUI>("menu.back")->alpha, 1);
  EXPECT_FALSE(screen->Row(6)->Blinking());
}

TEST_F(KeyScreen, RefusedInputsKeepTheRowBlinking) {
  StartCapture();
  Key(87);  // W for "up"
  // Each case must leave row 1 empty and blinking. 87 is already bound to row 0; 65 is a key that
  // could be bound, but here its release comes without a press.
  struct Case {
    const char* what;
    std::vector<uint32_t> downs, ups;
  } refused[] = {
      {"the same key again", {87}, {87}},
      {"F1", {kF1}, {kF1}},
      {"comma", {kComma}, {kComma}},
      {"Enter", {kEnter}, {kEnter}},
      {"Tab", {kTab}, {kTab}},
      {"a release without its press", {}, {65}},
      {"a repeated press, released once, of a taken key", {87, 87, 87}, {87}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    for (uint32_t d : c.downs) Down(d);
    for (uint32_t u : c.ups) Up(u);
    EXPECT_EQ(screen->Row(1)->Binding(), "");
    EXPECT_TRUE(screen->Row(1)->Blinking());
    EXPECT_EQ(GUI::screen, "settings.cntkeys");
  }
  // Keys that press, nothing focused: the hidden buttons take nothing, the capture goes on.
  Key(KBControl::act_fire);
  Key(KBControl::act_down);
  EXPECT_EQ(GUI::KEYER->Focused(), nullptr);
  EXPECT_EQ(screen->Row(1)->Binding(), "f");
  EXPECT_EQ(screen->Row(2)->Binding(), "s");
  EXPECT_TRUE(screen->Row(3)->Blinking());
}

TEST_F(KeyScreen, TheKeyThatPressedSetBindsNothing) {
  PressByKeys("settings.cntkeys.set");  // F went down and up: the release came after the press
  EXPECT_TRUE(screen->Capturing());
  EXPECT_EQ(screen->Row(0)->Binding(), "");
  // Held across the start: space pressed "set" on its way down, released inside the capture.
  GUI::NavigateTo("settings.cntkeys");
  screen = Screen<KeySetter>();
  for (int i = 0; i < 30 && GUI::KEYER->Focused() != Find("settings.cntkeys.set"); ++i)
    Key(KBControl::act_down);
  // The button reacts to the press, so the release that follows is the first event the capture
  // sees. Only the complete press after it may bind.
  Down(32);
  ASSERT_TRUE(screen->Capturing());
  Up(32);
  EXPECT_EQ(screen->Row(0)->Binding(), "");
  Key(32);
  EXPECT_EQ(screen->Row(0)->Binding(), "space");
}

TEST_F(KeyScreen, EscapeLeavesAndAnAbandonedCaptureChangesNothing) {
  PlayerData::Save();
  // Read from the file and not from memory, so the later comparison shows that leaving saved no
  // partial set.
  const std::string before = Element("Keys");
  // Gives the pad a full set of bindings, with BUTTON_7 as pause, so that the presses below would
  // have an effect if the pad were being heard.
  PlayerData::PADKEYS = PlayerData::DefaultPadKeys();
  StartCapture();
  for (uint32_t k : {73u, 75u, 74u}) Key(k);  // I K J
  // The pad has no say during a key capture, not even its pause button; also one that connects
  // during the capture.
  AddController();
  RunFrames(1);
  Pad("BUTTON_7", 1);
  Pad("BUTTON_7", 0);
  EXPECT_EQ(GUI::screen, "settings.cntkeys");
  Key(kEscape);
  EXPECT_EQ(GUI::screen, "menu.settings") << "the control settings left their back target";
  EXPECT_EQ(Element("Keys"), before);
  EXPECT_EQ(KBControl::act_up, 87u);
  EXPECT_EQ(KBControl::act_left, 65u);
  EXPECT_EQ(PlayerData::KeyBoardInput, KBControl::DefaultKeys());
  EXPECT_TRUE(KeyboardInGameValid::CharsAndNames.empty()) << "the clean-up ran";
  // Key releases after leaving go nowhere.
  Key(76);
  EXPECT_EQ(KBControl::act_right, 68u);
}

TEST_F(KeyScreen, TheMenuFollowsTheNewKeys) {
  StartCapture();
  for (uint32_t k : {73u, 75u, 74u, 76u, 72u, 85u, 79u}) Key(k);  // I K J L H U O
  ASSERT_FALSE(screen->Capturing());
  // The keys typed fifth and sixth, H for fire and U for jump, are stored as 85,72, jump first.
  EXPECT_EQ(Element("Keys"), "73,75,74,76,85,72,79");
  const auto inputs = GUI::KEYER->Inputs();
  ASSERT_EQ(inputs.size(), 2u);
  Key(83);  // S: no longer "down"
  EXPECT_EQ(GUI::KEYER->Focused(), nullptr);
  // Of the two buttons, the first press focuses "set" and the second "back".
  Key(75);  // K
  Key(75);
  EXPECT_EQ(GUI::KEYER->Focused(), Find("menu.back"));
  Key(72);  // H, the new fire key, presses it
  EXPECT_EQ(GUI::screen, "settings.cntrl");
}

TEST_F(KeyScreen, AStoredCodeOutsideTheTableShowsAQuestionMark) {
  // Tab can't be chosen in a capture, so such a code can come only from elsewhere, as from a
  // stored profile. The row shows a mark in place of a name.
  KBControl::act_hero = 9;  // Tab
  GUI::NavigateTo("settings.cntkeys");
  screen = Screen<KeySetter>();
  EXPECT_EQ(screen->Row(6)->Binding(), "?");
  PlayerData::LANGUAGE = "ru";
  // Both are needed: the field alone doesn't load the texts. Key names are taken when the screen
  // is built, hence the new NavigateTo.
  Lang::SetLang("ru");
  GUI::NavigateTo("settings.cntkeys");
  screen = Screen<KeySetter>();
  EXPECT_EQ(screen->Row(5)->Binding(), "пробел");
}

// ---------------------------------------------------------------- controller

class PadScreen : public SettingsScreens {
 protected:
  void SetUp() override {
    SettingsScreens::SetUp();
    Start("menu.settings");
    // The order matters: the bindings are set before the controller connects, and the settings are
    // built again after it, since the gamepad button appears only on a new build.
    PlayerData::PADKEYS = PlayerData::DefaultPadKeys();
    AddController();
    GUI::NavigateTo("menu.settings");
    PressByKeys("settings.gamepadinput");
    screen = Screen<GamePadKeySetter>();
    ASSERT_TRUE(screen);
  }
  // The release, value 0, never binds by itself, so one call fills one row at most.
  void Press(const std::string& id) {
    Pad(id, 1);
    Pad(id, 0);
  }
  GamePadKeySetter* screen = nullptr;
};

TEST_F(PadScreen, AStickBindsByDirectionAndRestsThirtyFrames) {
  PressByKeys("settings.cntkeys.set");
  engine::DisplayObject* focused = GUI::KEYER->Focused();
  ASSERT_TRUE(screen->Capturing());
  Pad("AXIS_1", 0.8, -1);
  EXPECT_EQ(screen->Row(0)->Binding(), "axis_1_pos");
  EXPECT_TRUE(screen->Rearming());
  // The frame runs first and the input comes after it, so on the last pass 30 frames have gone by
  // and the pad is still ignored. One more frame ends the rest.
  for (int i = 0; i < GamePadKeySetter::kRearmFrames; ++i) {
    RunFrames(1);
    Pad("AXIS_1", -0.8, -1);  // still resting: ignored
    Press("BUTTON_4");
  }
  EXPECT_EQ(screen->Captured().size(), 1u);
  RunFrames(1);  // the 31st frame re-arms
  EXPECT_FALSE(screen->Rearming());
  // The same axis pushed the other way is a binding of its own.
  Pad("AXIS_1", -0.8, -1);
  EXPECT_EQ(screen->Row(1)->Binding(), "axis_1_neg");
  RunFrames(31);
  // In turn: a stick not pushed far enough (0.5, where 0.8 was taken), a button at rest, a button
  // the capture doesn't take, and a direction that row 0 already holds.
  struct Refused {
    const char* id;
    double value, min;
  } refused[] = {{"AXIS_0", 0.5, -1}, {"BUTTON_4", 0, 0}, {"BUTTON_10", 1, 0}, {"AXIS_1", 0.9, -1}};
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.id);
    Pad(r.id, r.value, r.min);
    EXPECT_EQ(screen->Captured().size(), 2u);
    EXPECT_TRUE(screen->Row(2)->Blinking());
  }
  // A trigger that rests at 0 is a button: no direction, no rest.
  Pad("AXIS_4", 1, 0);
  EXPECT_EQ(screen->Row(2)->Binding(), "axis_4");
  EXPECT_FALSE(screen->Rearming());
  for (const char* id : {"BUTTON_11", "BUTTON_12", "BUTTON_0", "BUTTON_1"}) Press(id);
  // Seven of eight rows are filled. Nothing is written until the last one, so the file must not
  // hold the new set yet.
  ASSERT_EQ(screen->Captured().size(), 7u);
  EXPECT_NE(Element("padkeys"),
            "axis_1_pos,axis_1_neg,axis_4,button_11,button_12,button_0,button_1,button_8");
  Press("BUTTON_8");
  EXPECT_FALSE(screen->Capturing());
  EXPECT_EQ(Element("padkeys"),
            "axis_1_pos,axis_1_neg,axis_4,button_11,button_12,button_0,button_1,button_8");
  EXPECT_EQ(KBControl::GamePadInput->key_up, "axis_1_pos");
  EXPECT_EQ(KBControl::GamePadInput->key_pause, "button_8");
  EXPECT_EQ(GUI::KEYER->Focused(), focused) << "the pad never moves the focus here";
  // Off a capture the pause control, now B, leaves for the settings.
  Press("BUTTON_7");
  RunFrames(1);
  EXPECT_EQ(GUI::screen, "settings.gamepadinput");
  Press("BUTTON_8");
  RunFrames(1);
  EXPECT_EQ(GUI::screen, "menu.settings");
  EXPECT_FALSE(KBControl::GamePadInput->OnFunction) << "cleared on leaving";
  // And the pad drives the menu again, with its new bindings.
  Pad("AXIS_1", -0.8, -1);
  EXPECT_TRUE(GUI::KEYER->Focused());
}

TEST_F(PadScreen, LeavingHalfwayKeepsTheOldBindings) {
  PlayerData::Save();
  PressByKeys("settings.cntkeys.set");
  for (const char* id : {"BUTTON_0", "BUTTON_1", "BUTTON_2"}) Press(id);
  Key(kEscape);
  EXPECT_EQ(GUI::screen, "menu.settings");
  EXPECT_EQ(PlayerData::PADKEYS, PlayerData::DefaultPadKeys());
  // The bindings in use are untouched too, not just the stored ones, although three new buttons
  // had been captured.
  EXPECT_EQ(KBControl::GamePadInput->key_up, "button_16");
  EXPECT_EQ(Element("padkeys"),
            "button_16,button_17,button_18,button_19,button_4,button_5,button_6,button_7");
}

// ---------------------------------------------------------------- layout

class LayoutEditor : public SettingsScreens {
 protected:
  // The route is where the OK button goes next. An empty one stands for the first start.
  BigSetGameGui* Open(const std::string& returnRoute = "settings.cntrl") {
    GUI::NavigateTo("settings.gamegui", returnRoute);
    return Screen<BigSetGameGui>();
  }
  static TouchXmaige* Picture(const std::string& n) { return dynamic_cast<TouchXmaige*>(Find(n)); }
  void Drag(const std::string& control, float dx, float dy) {
    TouchXmaige* p = Picture(control);
    ASSERT_TRUE(p);
    // Taken before the touch, because the picture's position changes during the drag. The finger
    // lands 3 pixels inside the top left corner.
    const float x = p->x + 3, y = p->y + 3;
    Touch(engine::TouchPhase::Began, x, y);
    Touch(engine::TouchPhase::Moved, x + dx / 2, y + dy / 2);
    Touch(engine::TouchPhase::Moved, x + dx, y + dy);
    Touch(engine::TouchPhase::Ended, x + dx, y + dy);
  }
  // The first eight entries are x and y pairs for arrows, fire, jump and the hero switch. The
  // ninth is left out.
  static std::vector<int> Places() {
    return std::vector<int>(PlayerData::GUIPLACE.begin(), PlayerData::GUIPLACE.begin() + 8);
  }
};

TEST_F(LayoutEditor, APercentIsTruncatedAndARestoredOneComesBackWhole) {
  EXPECT_EQ(BigSetGameGui::Percent(12.9 * 1280 / 100, 1280), 12);
  // 7 % of 720 is 50.4, and dividing back can give slightly less than 7. Plain truncation would
  // then lose one percent on each visit, so a tiny tolerance is needed.
  EXPECT_EQ(BigSetGameGui::Percent(720 * 7 / 100.0, 720), 7);
  EXPECT_EQ(BigSetGameGui::Percent(0, 720), 0);
  // 719.99 of 720 is 99.9986 %, which must stay 99: the tolerance is smaller than that gap.
  EXPECT_EQ(BigSetGameGui::Percent(719.99, 720), 99);
}

TEST_F(LayoutEditor, DragsRecordTheirPlaceAndEdgesGoBackToTheDefault) {
  Start("settings.cntrl");
  BigSetGameGui* editor = Open();
  ASSERT_TRUE(editor);
  const float u = static_cast<float>(GMS::GUI_SCALE);
  TouchXmaige* arrows = Picture("arrows");
  const float defaultX = arrows->x, defaultY = arrows->y;
  EXPECT_FLOAT_EQ(defaultX, u);
  // The drag keeps the offset between the finger and the corner.
  Drag("arrows", 200, -100);
  EXPECT_FLOAT_EQ(arrows->x, defaultX + 200);
  EXPECT_FLOAT_EQ(arrows->y, defaultY - 100);
  EXPECT_EQ(PlayerData::GUIPLACE[0], static_cast<int>(std::floor((defaultX + 200) / kWidth * 100)));
  // Off the left and top edges: pulled back in, recorded as 0, the default next time.
  Drag("fire", -5000, -5000);
  EXPECT_EQ(Picture("fire")->x, 0);
  EXPECT_EQ(Picture("fire")->y, 0);
  // A stored 0 means "no place chosen", so a control dragged to the very edge returns to its
  // default.
  EXPECT_EQ(PlayerData::GUIPLACE[2], 0);
  EXPECT_EQ(PlayerData::GUIPLACE[3], 0);
  // Off the bottom right: the picture's far corner on the screen's.
  Drag("jump", 5000, 5000);
  TouchXmaige* jump = Picture("jump");
  EXPECT_FLOAT_EQ(jump->x + jump->Width(), kWidth);
  EXPECT_FLOAT_EQ(jump->y + jump->Height(), kHeight);
  // Lays the pictures out again from GUIPLACE. With both entries 0, fire goes to its default, one
  // interface unit from the right and bottom edges.
  editor->Build();
  EXPECT_FLOAT_EQ(Picture("fire")->x, kWidth - Picture("fire")->Width() - u);
  EXPECT_FLOAT_EQ(Picture("fire")->y, kHeight - Picture("fire")->Height() - u);
  // The pause picture stays where it is.
  TouchXmaige* pause = Picture("pause");
  const float px = pause->x;
  Drag("pause", -300, 300);
  EXPECT_EQ(pause->x, px);
}

TEST_F(LayoutEditor, ASavedLayoutIsRestoredInProportionOnAnotherScreen) {
  // Saved on 1280 x 720; this screen is 1920 x 1080.
  PlayerData::GUIPLACE = {10, 20, 70, 60, 30, 40, 99, 5, 0};
  // The screen size must be set before the editor opens, as places are percentages of it: 10 % of
  // 1920 is 192, 20 % of 1080 is 216 and 70 % of 1920 is 1344.
  GMS::screenX = 1920;
  GMS::screenY = 1080;
  Main::STAGE->SetStageSize(1920, 1080);
  GMS::GAMEGUI_SCALE = 3;
  Start("settings.cntrl");
  ASSERT_TRUE(Open());
  EXPECT_FLOAT_EQ(Picture("arrows")->x, 192);
  EXPECT_FLOAT_EQ(Picture("arrows")->y, 216);
  EXPECT_FLOAT_EQ(Picture("fire")->x, 1344);
  EXPECT_FLOAT_EQ(Picture("jump")->y, 432);
  // The hero switch: x from entry 6, y from entry 7; at 99 % it is pulled back inside.
  TouchXmaige* hs = Picture("switch");
  EXPECT_FLOAT_EQ(hs->x, 1920 - hs->Width());
  EXPECT_FLOAT_EQ(hs->y, 54);
  // The corrected position replaces the stored 99, while entry 7, which fitted, stays at 5.
  EXPECT_EQ(PlayerData::GUIPLACE[6], BigSetGameGui::Percent(1920 - hs->Width(), 1920));
  EXPECT_EQ(PlayerData::GUIPLACE[7], 5);
}

TEST_F(LayoutEditor, MinusAndPlusStopAtTheBoundsAndResetThePlaces) {
  Start("settings.cntrl");
  GMS::GAMEGUI_SCALE = 2;
  PlayerData::GUI = 2.4;  // the start-up used 2
  BigSetGameGui* editor = Open();
  // The editor starts from the scale in use, not from the stored 2.4.
  EXPECT_EQ(editor->Zoom(), 2);
  const double pad = Picture("arrows")->GetTexture()->Height();
  const int top = BigSetGameGui::MaxZoom(kHeight, pad);
  EXPECT_LE(top, kHeight / 120);
  EXPECT_EQ(BigSetGameGui::MaxZoom(kHeight, 0), kHeight / 120) << "no pad picture";
  // 100 / 120 is 0 in whole numbers, so the result is raised to 1, the smallest zoom.
  EXPECT_EQ(BigSetGameGui::MaxZoom(100, 0), 1);
  Drag("arrows", 100, -100);
  for (int i = 0; i < 20; ++i) TapOn(Find("plus"));
  EXPECT_EQ(editor->Zoom(), top);
  EXPECT_EQ(GMS::GAMEGUI_SCALE, top);
  EXPECT_EQ(PlayerData::GUI, top);
  // At the upper bound another tap on plus leaves the zoom alone but still puts the pictures back
  // at their defaults.
  Drag("arrows", 100, -100);
  TapOn(Find("plus"));
  EXPECT_EQ(editor->Zoom(), top);
  EXPECT_FLOAT_EQ(Picture("arrows")->x, static_cast<float>(GMS::GUI_SCALE)) << "back at its default";
  EXPECT_FLOAT_EQ(Picture("arrows")->scaleX, static_cast<float>(top));
  for (int i = 0; i < 20; ++i) TapOn(Find("minus"));
  EXPECT_EQ(editor->Zoom(), 1);
  // The zoom chosen here survives the next start's check.
  double stored = top;
  EXPECT_EQ(GMS::GameGuiScaleFor(stored, kHeight), top);
}

TEST_F(LayoutEditor, OkSavesAndGoesOnAndTheNextVisitKeepsEveryEntry) {
  Start("settings.cntrl");
  // 7 % of 720 px is 50.4 px, which divides back to a hair below 7.
  PlayerData::GUIPLACE = {7, 7, 51, 33, 7, 13, 88, 7, 0};
  Open();
  const std::vector<int> first = Places();
  EXPECT_EQ(first, (std::vector<int>{7, 7, 51, 33, 7, 13, 88, 7}));
  TapOn(Find("ok"));
  EXPECT_EQ(GUI::screen, "settings.cntrl");
  // The eight places with their commas are exactly 20 characters; the ninth entry is cut off.
  EXPECT_EQ(Element("guiplacer").substr(0, 20), "7,7,51,33,7,13,88,7,");
  EXPECT_EQ(Element("GUI"), std::to_string(static_cast<int>(GMS::GAMEGUI_SCALE)));
  // Clears the places in memory, so the values compared below can come only from the file.
  PlayerData::GUIPLACE.assign(9, 0);
  PlayerData::Load();
  Open();
  EXPECT_EQ(Places(), first);
  TapOn(Find("ok"));
  // From the first start there is no return route: on to the disclaimer.
  Open("");
  TapOn(Find("ok"));
  EXPECT_EQ(GUI::screen, "disclaimer");
}

TEST_F(LayoutEditor, EveryScreenSizeKeepsRestoredPlacesExactly) {
  Start("settings.cntrl");
  BigSetGameGui* editor = Open();
  editor->Minus();
  editor->Minus();  // zoom 1: small pictures, every percent below 80 fits
  // 3521 sizes with 79 percentages each, on square screens so that x and y are tested alike.
  // Percentages start at 1 because 0 means the default place.
  for (int size = 480; size <= 4000; ++size) {
    GMS::screenX = size;
    GMS::screenY = size;
    for (int p = 1; p < 80; ++p) {
      std::vector<int> set = {p, p, p, p, p, p, p, p, 0};
      PlayerData::GUIPLACE = set;
      editor->Build();
      if (Places() != std::vector<int>(set.begin(), set.begin() + 8)) {
        ADD_FAILURE() << size << " px at " << p << " %";
        // Stops at the first mismatch, as one rounding error could otherwise print thousands of
        // failures.
        return;
      }
    }
  }
}

TEST_F(LayoutEditor, ThePicturesMatchTheGamesTouchPicturesInSize) {
  Start("settings.cntrl");
  // The menu's name for each picture on the left, the game's file name on the right. The editor
  // keeps a picture on the screen by its size, so different sizes would let a place fit in one and
  // not in the other.
  const std::pair<const char*, const char*> pairs[] = {{"pause", "button_pause"},
                                                       {"arrows", "arrows"},
                                                       {"fire", "fire"},
                                                       {"jump", "jump"},
                                                       {"hs", "heroswitch"}};
  for (auto [menu, game] : pairs) {
    SCOPED_TRACE(menu);
    engine::TexturePtr shown = StGUI::atlas->GetTexture(std::string("buiscale-") + menu + "_00");
    ASSERT_TRUE(shown);
    engine::Picture picture;
    std::string error;
    ASSERT_TRUE(engine::LoadPng(
        std::string(BLAST_DATA_DIR) + "/Data/Textures/Models/guimodel/" + game + ".png", picture, &error))
        << error;
    EXPECT_EQ(shown->Width(), picture.Width());
    EXPECT_EQ(shown->Height(), picture.Height());
  }
}

TEST_F(LayoutEditor, OnPhonesTheHintShowsBehindTheControls) {
  GMS::PLATFORM = "android";
  Start("settings.cntrl");
  Open();
  engine::DisplayObject* hint = Find("place");
  ASSERT_TRUE(hint);
  // Index 0 is drawn first, so the hint can't cover the pictures that are dragged over it.
  EXPECT_EQ(Screen<BigSetGameGui>()->GetChildIndex(hint), 0);
  GMS::PLATFORM = "pc";
  Open();
  EXPECT_FALSE(Find("place"));
  EXPECT_FALSE(Find("redlight"));
}

}  // namespace
}  // namespace menutest
