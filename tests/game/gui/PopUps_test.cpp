// The game's windows and the announcement line: what each window offers by season, the freeze
// and its undoing, the keys while a window is open, and the faults of closing at the wrong time.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "game/gui/GamePopButton.h"
#include "game/gui/PopLine.h"
#include "game/gui/PopPause.h"
#include "game/gui/PopUpScreen.h"
#include "game/gui/PopWin.h"
#include "shell/KBControl.h"
#include "shell/Lang.h"
#include "shell/iSeason.h"

namespace game {
namespace {

using test::GuiTest;

// The generator season is built through another constructor and ignores the episodes argument; the
// other types take it as their total.
std::shared_ptr<iSeason> Season(const std::string& type, int episodes) {
  auto s = type == iSeason::GENERATOR ? std::make_shared<iSeason>(std::nullopt, true)
                                      : std::make_shared<iSeason>();
  s->type = type;
  if (type != iSeason::GENERATOR) s->epTotal = episodes;
  return s;
}

// Adds to the GUI fixture what a window acts on: a controller, a five-episode season, a living
// player, both overlays and a running frame. Tests open windows through the hooks and the pause
// key, as the game does.
class WindowTest : public GuiTest {
 protected:
  void SetUp() override {
    // The base comes first: it resets the controller state, creates the root that the overlays are
    // added to and installs the hooks that build them.
    GuiTest::SetUp();
    KBControl::Reset();
    controller = std::make_unique<Controller>();
    SeasonInformer::currentSeason = Season(iSeason::SEASON, 5);
    LogicBodys::CreatePlayer(false, true, true);
    BuildOverlays();
    AsGame::AttachFrame();
  }
  void TearDown() override {
    // The controller goes before the base tears down the root and the overlays.
    controller.reset();
    KBControl::Reset();
    GuiTest::TearDown();
  }
  // The pointers are borrowed from the root's children and are good only until a window closes.
  std::vector<engine::DisplayObject*> Windows() const {
    std::vector<engine::DisplayObject*> out;
    for (const auto& c : root->Children())
      if (c->name == "popupwindow") out.push_back(c.get());
    return out;
  }
  static std::vector<std::string> ColumnButtons(PopUpWindow* w) {
    std::vector<std::string> names;
    // The win column starts with the score text, which is no Pressable and so is left out of the
    // names.
    for (const auto& c : w->Column()->Children())
      if (dynamic_cast<Pressable*>(c.get())) names.push_back(c->name);
    return names;
  }
  std::unique_ptr<Controller> controller;
};

// Each case opens the pause window, closes it, then opens the win window for the same season and
// episode, so both lists are checked against one state.
TEST_F(WindowTest, TheButtonsBySeasonTypeAndEpisode) {
  using V = std::vector<std::string>;
  struct Case {
    std::string type;
    int episodes, episode;
    V pause, win;
  } cases[] = {
      {iSeason::SEASON, 5, 2, {"restart", "nextlevel", "exit"}, {"nextlevel", "restart", "exit"}},
      {iSeason::SEASON, 5, 5, {"restart", "exit"}, {"restart", "exit"}},
      // Own maps: the editor while paused, the next map only after a win.
      {iSeason::MYMAP, 3, 1, {"restart", "toeditor", "exit"}, {"nextlevel", "restart", "exit"}},
      {iSeason::MYMAP, 3, 3, {"restart", "toeditor", "exit"}, {"restart", "exit"}},
      // A generated level skips on while paused, never after a win.
      {iSeason::GENERATOR, 0, 1, {"nextlevel", "exit"}, {"restart", "exit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + " " + std::to_string(c.episode) + "/" + std::to_string(c.episodes));
    SeasonInformer::currentSeason = Season(c.type, c.episodes);
    PlayerData::GAME_episode = c.episode;
    engine::TakeTraceLines();
    AsGame::PauseGame();  // the pause key in play
    ASSERT_TRUE(PopUpWindow::Current());
    EXPECT_EQ(ColumnButtons(PopUpWindow::Current()), c.pause);
    AsGame::PauseGame();  // again: closes it
    EXPECT_FALSE(PopUpWindow::Current());

    // The hook opens the window alone, without Logic::Win, so the level does not count as won and
    // the next case can pause again.
    GameHooks::winScreen();
    auto* win = PopUpWindow::Current();
    ASSERT_TRUE(win);
    EXPECT_EQ(ColumnButtons(win), c.win);
    // The score comes first, centred over the screen's width, then the buttons below it.
    auto* score = dynamic_cast<engine::TextField*>(win->Column()->GetChildAt(0));
    ASSERT_TRUE(score);
    EXPECT_EQ(score->hAlign, engine::Align::Center);
    EXPECT_EQ(score->x, 0);
    // The first button starts 120 pixels down at zoom 6, clear of the score.
    EXPECT_EQ(win->Column()->GetChildAt(1)->y, 19 * 6 + 6);
    // The pause key leaves the win window open; only its buttons end it.
    AsGame::PauseGame();
    EXPECT_EQ(PopUpWindow::Current(), win);
    // Closed by hand, since the pause key would not do it and the next case needs a game without a
    // window.
    win->Close();
  }
}

TEST_F(WindowTest, AWindowFreezesThePlayAndClosingUndoesEachStep) {
  // The frame must be running first, or the stop checked below would prove nothing.
  ASSERT_TRUE(AsGame::Running());
  AsGame::PauseGame();
  auto* w = PopUpWindow::Current();
  ASSERT_TRUE(w);
  EXPECT_FALSE(Logic::active);
  EXPECT_FALSE(AsGame::Running());
  // The overlays are hidden by alpha and stay on the root, so closing only has to set it back to
  // 1.
  EXPECT_EQ(StGame::_gui->alpha, 0);
  EXPECT_EQ(StGame::_controller->alpha, 0);
  EXPECT_EQ(root->GetChildAt(root->NumChildren() - 1), w) << "on top of the game";
  auto* shade = dynamic_cast<engine::Quad*>(w->GetChildAt(0));
  ASSERT_TRUE(shade);
  EXPECT_EQ(shade->color, 0x000000u);
  EXPECT_FLOAT_EQ(shade->alpha, 0.7f);
  EXPECT_EQ(shade->Width(), 1280);
  EXPECT_EQ(shade->Height(), 720);
  auto* close = w->GetChildAt(1);
  EXPECT_EQ(close->name, "close");
  EXPECT_EQ(close->x, 1280 - close->Width() - 6);
  EXPECT_EQ(close->y, 6);
  // The column in the middle of the screen, keyboard navigation on.
  EXPECT_EQ(w->Column()->y, 360 - w->Column()->Height() / 2);
  EXPECT_TRUE(Controller::PauseNow);

  // Keys still reach the pad, and navigate the buttons.
  Controller::GameKey(KBControl::act_left, true);
  // The freeze stops the play, not the input: the player's flag is set although nothing moves.
  EXPECT_TRUE(Logic::PLAYER->move_left);
  Controller::GameKey(KBControl::act_down, true);
  // The first press down lands on the first button, and its alpha of 0.5 marks the choice.
  EXPECT_FLOAT_EQ(w->Column()->GetChildAt(0)->alpha, 0.5f);

  AsGame::PauseGame();
  EXPECT_TRUE(Windows().empty());
  EXPECT_TRUE(Logic::active);
  EXPECT_TRUE(AsGame::Running());
  EXPECT_EQ(StGame::_gui->alpha, 1);
  EXPECT_EQ(StGame::_controller->alpha, 1);
  EXPECT_FALSE(Controller::PauseNow);
}

TEST_F(WindowTest, TheMessageWindowHasNoColumnAndThePauseKeyClosesIt) {
  GameHooks::popUpScreen("No Such Key");
  auto* w = PopUpWindow::Current();
  ASSERT_TRUE(w);
  // Without a column there are no buttons to walk through, so keyboard navigation stays off.
  EXPECT_FALSE(Controller::PauseNow);
  auto* text = dynamic_cast<engine::TextField*>(w->GetChildByName("message"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text(), "no such key");
  // A tenth of the 1280-pixel screen is left free on the left.
  EXPECT_EQ(text->x, 128);
  EXPECT_EQ(text->color, 0xFFEDCBu);
  // A second window replaces it: one window at a time.
  AsGame::hooks.openPause();
  EXPECT_EQ(Windows().size(), 1u);
  EXPECT_NE(PopUpWindow::Current(), w);
  AsGame::PauseGame();
  // The pause window has just been closed, so this message opens over a running game and the one
  // key press must both close it and resume the play.
  GameHooks::popUpScreen("killemall");
  AsGame::PauseGame();
  EXPECT_TRUE(Windows().empty());
  EXPECT_TRUE(Logic::active);
}

TEST_F(WindowTest, ClosingAfterTheDeathBringsOnePlayerAndTheLineNoSecond) {
  // The death clears the player and leaves one announcement pending, whose end would normally
  // bring the next player. Closing a window does the same sooner, so the two could each make one.
  LogicBodys::KillBody(Logic::PLAYER);
  ASSERT_FALSE(Logic::PLAYER);
  ASSERT_EQ(LogicPopUp::Pending(), 1);
  AsGame::PauseGame();
  AsGame::PauseGame();
  ASSERT_TRUE(Logic::PLAYER) << "closing creates the next player at once";
  const BodyPtr next = Logic::PLAYER;
  next->x += 40;  // it walks on
  // The duration depends on the text with its "D" markers, so the same string is rebuilt here; the
  // extra 50 carries the clock past the end.
  RunClock(LogicPopUp::Duration("D" + Lang::GS("youdead5") + "D") + 50);
  EXPECT_EQ(LogicPopUp::Pending(), 0);
  EXPECT_EQ(Logic::PLAYER, next) << "the line's end finds a player and makes none";
  EXPECT_EQ(Logic::PLAYER->x, next->x);
}

TEST_F(WindowTest, AMessageClosedDuringTheWinLineLeavesTheLevelWon) {
  Logic::Win();
  ASSERT_FALSE(Logic::active);
  // With the player gone, a close that ignored the win would be seen at once, as it would create a
  // new one.
  LogicBodys::DeletePlayer(false);
  GameHooks::popUpScreen("killtime");
  PopUpWindow::Current()->Close();
  EXPECT_FALSE(Logic::active) << "a won level stays won";
  EXPECT_FALSE(Logic::PLAYER) << "and gets no new player";
  AsGame::PauseGame();
  EXPECT_TRUE(Windows().empty()) << "no pause window after the win";
}

// Ending the level is put off to the next frame, so the window is not destroyed while its button
// is still dispatching. Whatever is pressed until then must not add a second end.
TEST_F(WindowTest, AButtonThatEndsTheLevelDoesSoOnceAfterItsDispatch) {
  int stops = 0;
  GameHooks::stopGame = [&] { ++stops; };
  GameHooks::winScreen();
  auto* w = PopUpWindow::Current();
  ASSERT_TRUE(w);
  auto* exit = w->Column()->GetChildByName("exit");
  auto* restart = w->Column()->GetChildByName("restart");
  ASSERT_TRUE(exit && restart);
  exit->DispatchEventType(engine::EventType::Triggered);
  EXPECT_EQ(stops, 0) << "nothing ends inside the button's own dispatch";
  exit->DispatchEventType(engine::EventType::Triggered);
  // A different button, pressed directly and not by an event, is held back by the same rule.
  dynamic_cast<Pressable*>(restart)->OnPress();
  // The frame carries out the one pending end and takes the window away.
  engine::Get().loop.RunFrame();
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(Windows().empty());
}

TEST_F(WindowTest, AButtonWithAPressFunctionCallsItWithItsName) {
  std::vector<std::string> pressed;
  auto b =
      GamePopButton::Create("restart", "game.rest", "", [&](const std::string& n) { pressed.push_back(n); });
  EXPECT_EQ(b->scaleX, 6);
  EXPECT_EQ(b->Label()->Text(), Lang::GS("game.rest"));
  EXPECT_EQ(b->Label()->fontName, "pixo");
  EXPECT_EQ(b->Background()->GetTexture(), StGame::atlas->GetTexture("pause-button-def"));
  // A trigger event and a direct OnPress lead to the same function, hence the two equal entries.
  b->DispatchEventType(engine::EventType::Triggered);
  b->OnPress();
  EXPECT_EQ(pressed, (std::vector<std::string>{"restart", "restart"}));
  // Taken off the stage it answers no more triggers.
  auto stage = engine::Stage::Create(100, 100, 0);
  // The button has to be on a stage before RemoveFromParent can take it off one.
  stage->AddChild(b);
  b->RemoveFromParent();
  b->DispatchEventType(engine::EventType::Triggered);
  EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(WindowTest, TheLineSlidesInRestsAndSlidesOut) {
  const std::string text = "W" + std::string(18, 'a') + "W";  // 20 characters, markers counted
  auto line = PopLine::Create(text);
  EXPECT_DOUBLE_EQ(line->d, 2.0);
  EXPECT_EQ(line->w, 1280);
  // The pivot is the middle of the line, so x 1920 puts its left edge exactly at the right border,
  // out of sight. At -640 its right edge is at 0, out on the other side.
  EXPECT_EQ(line->x, 1280 + 640);
  EXPECT_EQ(line->y, 720 / 5.f);
  EXPECT_EQ(line->pivotX, 640);
  EXPECT_EQ(line->field->fontName, "gorb");
  EXPECT_EQ(line->field->fontSize, 18 * 6);

  GameHooks::showLine(7, text);
  ASSERT_EQ(GameGui::Lines(), 1);
  auto* shown = dynamic_cast<PopLine*>(root->GetChildAt(root->NumChildren() - 1));
  ASSERT_TRUE(shown);
  engine::Juggler& clock = StGame::Clock();
  // Sliding in takes 0.3 seconds, from 1920 to the middle at 640.
  clock.AdvanceTime(0.3);
  EXPECT_FLOAT_EQ(shown->x, 640);
  clock.AdvanceTime(1.99);
  EXPECT_FLOAT_EQ(shown->x, 640) << "resting 2 s in the middle";
  // 1.99 and 0.01 make up the 2 seconds of rest; the slide out then gets a step of its own.
  clock.AdvanceTime(0.01);
  clock.AdvanceTime(0.3);
  EXPECT_FLOAT_EQ(shown->x, -640);
  // The line is disposed of by the id it was shown with, 7, which takes it off both the list and
  // the root.
  GameHooks::disposeLine(7);
  EXPECT_EQ(GameGui::Lines(), 0);
  EXPECT_FALSE(dynamic_cast<PopLine*>(root->GetChildAt(root->NumChildren() - 1)));

  // Under an open window, above the HUD.
  AsGame::PauseGame();
  GameHooks::showLine(8, "chekpoint");
  // The line must be the child directly before the window: lower and the HUD could cover it,
  // higher and it would lie over the window.
  const int at = root->GetChildIndex(dynamic_cast<engine::DisplayObject*>(PopUpWindow::Current()));
  EXPECT_TRUE(dynamic_cast<PopLine*>(root->GetChildAt(at - 1)));
}

}  // namespace
}  // namespace game
