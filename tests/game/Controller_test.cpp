/*
 * Feeds touches, key presses and window commands to the input code and reads the outcome from the
 * player's move and button flags or from counting hooks. Touches enter through
 * Controller::OnTouch, and keys through KBControl::DirectInput or, for an open window,
 * Controller::GameKey. Window presses and hand-overs wait for the next loop frame, so those tests
 * call RunFrame before they look. The input state is static and outlives a test, which is why the
 * fixture resets it before and after.
 */
#include "game/Controller.h"

#include <gtest/gtest.h>

#include <numbers>

#include "LevelFixture.h"
#include "game/logic/Mover.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"

namespace game {
namespace {

using test::LevelTest;

// A stand-in for a window button until the in-game windows exist.
class TestButton : public engine::Sprite, public Pressable {
 public:
  // The log is borrowed and must outlive the button. The name belongs to the base class, so it is
  // assigned in the body and not in the initializer list.
  explicit TestButton(std::vector<std::string>* log, std::string n) : log_(log) { name = std::move(n); }
  void OnPress() override { log_->push_back(name); }

 private:
  std::vector<std::string>* log_;
};

class ControllerTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Logic::SetLogic();
    // The old static state goes first, so the Controller made below starts from nothing.
    Controller::Reset();
    KBControl::Reset();
    controller = std::make_unique<Controller>();
    player = Make(100, 100);
    Logic::PLAYER = player;
    GMS::screenX = 640;
    GMS::screenY = 360;
    for (const char* n : {"arrows", "touchfield", "jump", "fire", "heroswitch", "pause"}) {
      auto t = std::make_shared<engine::Sprite>();
      t->name = n;
      // The map keeps the sprites alive, since a touch event carries only a raw pointer to its
      // target.
      targets[n] = t;
    }
    targets["touchfield"]->scaleX = 640;  // a one-pixel field stretched over the screen
    targets["touchfield"]->scaleY = 360;
    GameHooks::pauseGame = [this] { ++pauses; };
    Controller::offTouch = [this] { ++offs; };
  }
  void TearDown() override {
    Controller::Reset();
    KBControl::Reset();
    LevelTest::TearDown();
  }
  // The target has to be one of the names from SetUp: looking up another would insert an empty
  // pointer and send an event with a null target. Tests that hold two buttons at once give them
  // different fingers.
  void Touch(const char* target, engine::TouchPhase phase, float x = 0, float y = 0, int finger = 0) {
    engine::TouchEvent e;
    e.finger = finger;
    e.phase = phase;
    e.stageX = x;
    e.stageY = y;
    e.target = targets[target].get();
    Controller::OnTouch(e);
  }
  // Joins every direction that is set, so a diagonal would read as "upleft" and fail the exact
  // comparisons.
  std::string Dir() const {
    std::string s;
    if (player->move_up) s += "up";
    if (player->move_down) s += "down";
    if (player->move_left) s += "left";
    if (player->move_rigth) s += "right";
    return s;
  }
  std::unique_ptr<Controller> controller;
  BodyPtr player;
  std::map<std::string, std::shared_ptr<engine::Sprite>> targets;
  int pauses = 0, offs = 0;
};

TEST_F(ControllerTest, ThePadHasFourSectorsAndNoDiagonal) {
  struct Case {
    double degrees;
    const char* dir;
  };
  // Angles grow clockwise on screen because y points down. Each border belongs to one sector: 45
  // is down and 44.99 right, 135 and -135 are both left, -45 is up and -44.99 right.
  const Case cases[] = {{0, "right"},   {30, "right"},    {44.99, "right"}, {45, "down"},
                        {90, "down"},   {134.99, "down"}, {135, "left"},    {180, "left"},
                        {-135, "left"}, {-134.99, "up"},  {-45, "up"},      {-44.99, "right"},
                        {-90, "up"}};
  for (const Case& c : cases) {
    const double r = c.degrees * std::numbers::pi / 180;
    Controller::Direction(*player, 20 * std::cos(r), 20 * std::sin(r));
    EXPECT_EQ(Dir(), c.dir) << c.degrees;
  }
  // A zero offset counts as angle 0. The last case left the player moving up, so "right" must come
  // from this call.
  Controller::Direction(*player, 0, 0);
  EXPECT_EQ(Dir(), "right");
  // Through the pad: its centre is (32, 32) of the pad picture.
  Touch("arrows", engine::TouchPhase::Began, 32, 60);
  EXPECT_EQ(Dir(), "down");
  Touch("arrows", engine::TouchPhase::Moved, 2, 30);
  EXPECT_EQ(Dir(), "left");
  Touch("arrows", engine::TouchPhase::Ended, 2, 30);
  EXPECT_EQ(Dir(), "");
  EXPECT_FALSE(Controller::touchpoint);
}

TEST_F(ControllerTest, TheStickHasAFivePixelDeadZone) {
  std::vector<Point> anchors;
  Controller::anchorRing = [&](Point p) { anchors.push_back(p); };
  Touch("touchfield", engine::TouchPhase::Began, 200, 100);
  ASSERT_TRUE(Controller::touchpoint);
  EXPECT_NEAR(Controller::touchpoint->x, 200, 1e-3);
  // The offset (5, 5) is about 7 pixels long and still counts as rest, while 6 pixels along one
  // axis do not. The dead zone is thus measured on each axis, not as a circle.
  Touch("touchfield", engine::TouchPhase::Moved, 205, 105);
  EXPECT_EQ(Dir(), "");
  Touch("touchfield", engine::TouchPhase::Moved, 194, 100);
  EXPECT_EQ(Dir(), "left");
  EXPECT_EQ(anchors.size(), 1u) << "the anchor stays where the finger came down";
  // The player dies: the finger's release still drops the anchor and the rings.
  Logic::PLAYER = nullptr;
  Touch("touchfield", engine::TouchPhase::Ended, 194, 100);
  EXPECT_FALSE(Controller::touchpoint);
  EXPECT_EQ(offs, 1);
  // A new level starts without the old pad point.
  Logic::PLAYER = player;
  Touch("arrows", engine::TouchPhase::Began, 60, 32);
  // Constructing another Controller is enough to drop the point left by the touch above.
  Controller again;
  EXPECT_FALSE(Controller::touchpoint);
}

TEST_F(ControllerTest, HoverSteersButNeverPressesAndLettingGoStops) {
  Touch("jump", engine::TouchPhase::Hover);
  Touch("fire", engine::TouchPhase::Hover);
  EXPECT_FALSE(player->jumpButtonDown || player->fireButtonDown);
  Touch("jump", engine::TouchPhase::Began, 0, 0, 1);
  Touch("fire", engine::TouchPhase::Began, 0, 0, 2);
  // No finger is down on the pad; hovering over it already steers.
  Touch("arrows", engine::TouchPhase::Hover, 60, 32);
  EXPECT_TRUE(player->jumpButtonDown && player->fireButtonDown);
  EXPECT_EQ(Dir(), "right");
  // Hovering over another target ends the steering but leaves the held jump and fire alone.
  Touch("jump", engine::TouchPhase::Hover);  // the mouse left the pad
  EXPECT_EQ(Dir(), "");
  Touch("jump", engine::TouchPhase::Ended, 0, 0, 1);
  EXPECT_FALSE(player->jumpButtonDown);
  // Each button is released by its own target, so ending the jump keeps the fire.
  EXPECT_TRUE(player->fireButtonDown);
}

TEST_F(ControllerTest, HeroSwitchNeedsTwoHeroesAndPauseNeedsNoPlayer) {
  PlayerData::GAME_quickheroes = std::make_shared<HeroList>(HeroList{"solder"});
  // With a single hero in the list there is nobody to change to, so the same body stays the
  // player.
  Touch("heroswitch", engine::TouchPhase::Began);
  EXPECT_EQ(Logic::PLAYER, player);
  PlayerData::GAME_quickheroes = std::make_shared<HeroList>(HeroList{"solder", "medic"});
  // Two heroes are available now, so only the hover phase holds the switch back.
  Touch("heroswitch", engine::TouchPhase::Hover);
  EXPECT_EQ(Logic::PLAYER, player);
  Touch("heroswitch", engine::TouchPhase::Began);
  ASSERT_TRUE(Logic::PLAYER);
  EXPECT_EQ(Logic::PLAYER->name, "medic");
  Touch("pause", engine::TouchPhase::Began);
  EXPECT_EQ(pauses, 0);
  Logic::PLAYER = nullptr;
  // The earlier press left the count at 0; this release raises it to 1 although there is no
  // player.
  Touch("pause", engine::TouchPhase::Ended);
  EXPECT_EQ(pauses, 1);
}

TEST_F(ControllerTest, WindowNavigationWrapsAndPressesAfterTheKey) {
  auto window = std::make_shared<engine::Sprite>();
  window->name = "popupwindow";
  auto column = std::make_shared<engine::Sprite>();
  std::vector<std::string> pressed;
  for (const char* n : {"a", "b", "c"}) column->AddChild(std::make_shared<TestButton>(&pressed, n));
  // Only Pressable children are collected, so four children give three buttons.
  column->AddChild(std::make_shared<engine::Sprite>());  // a picture, not a button
  window->AddChild(column);
  auto root = std::make_shared<engine::Sprite>();
  root->AddChild(window);
  Controller::gameRoot = [&] { return root.get(); };
  KBControl::game = KBControl::active = true;

  struct Case {
    std::vector<uint32_t> keys;
    int current;
  };
  const uint32_t up = KBControl::act_up, down = KBControl::act_down;
  // Nothing is highlighted at first, which is index -1. Up then goes to the last button, so two
  // ups run 2, 1, and four downs run 0, 1, 2, 0. The empty case stays last because the fire check
  // after the loop needs a window with no highlight.
  const Case cases[] = {{{up, up}, 1}, {{down}, 0}, {{down, down, down, down}, 0}, {{up}, 2}, {{}, -1}};
  for (const Case& c : cases) {
    // Opening the window again puts the highlight back to -1 for each case.
    Controller::InitPopUp(column.get());
    ASSERT_TRUE(Controller::PauseNow);
    ASSERT_EQ(Controller::KBinput->buttons.size(), 3u);
    for (uint32_t k : c.keys) Controller::GameKey(k, true);
    EXPECT_EQ(Controller::KBinput->current, c.current);
    if (!c.keys.empty())
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Controller::KBinput->buttons[i]->alpha, i == c.current ? 0.5f : 1.f);
  }
  Controller::GameKey(KBControl::act_fire, true);
  EXPECT_TRUE(pressed.empty()) << "nothing highlighted";
  Controller::GameKey(down, true);
  Controller::GameKey(KBControl::act_jump, true);
  EXPECT_TRUE(pressed.empty()) << "the press waits for the key's dispatch to return";
  // Runs the waiting press. One down from -1 chose the first button, so "a" is logged.
  engine::Get().loop.RunFrame();
  EXPECT_EQ(pressed, (std::vector<std::string>{"a"}));

  Controller::ClosePopUp();
  EXPECT_FALSE(Controller::PauseNow);
  EXPECT_FALSE(Controller::KBinput);
  // Closing also takes the window out of the root.
  EXPECT_EQ(root->NumChildren(), 0);
  Controller::gameRoot = [] { return nullptr; };
  Controller::ClosePopUp();  // no root: nothing to close
}

TEST_F(ControllerTest, AWindowButtonsHandOverRunsAfterItsPress) {
  auto root = std::make_shared<engine::Sprite>();
  auto window = std::make_shared<engine::Sprite>();
  window->name = "popupwindow";
  root->AddChild(window);
  Controller::gameRoot = [&] { return root.get(); };
  std::vector<std::string> order;
  GameHooks::stopGame = [&] {
    order.push_back("stop");
    // Emptying the root removes the very window whose button was pressed, which is why the
    // hand-over must wait until the press has returned.
    root->RemoveChildren();
  };
  Controller::closeWindow = [&](engine::DisplayObject&) { order.push_back("close"); };
  // A window may be opened without a column of buttons; this gives the reset checked below
  // something to clear.
  Controller::InitPopUp(nullptr);
  Controller::GameGuiButtons("exit");
  EXPECT_TRUE(order.empty());
  engine::Get().loop.RunFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"stop"}));
  EXPECT_FALSE(Controller::PauseNow) << "the statics reset after the hand-over";

  // The stop hook emptied the root, so the window is put back for the second command.
  root->AddChild(window);
  Controller::GameGuiButtons("close");
  engine::Get().loop.RunFrame();
  EXPECT_EQ(order.back(), "close");
}

TEST_F(ControllerTest, TheGameSideOfTheKeys) {
  struct Case {
    std::vector<uint32_t> binding;  // up, down, left, right, jump, fire, hero
    std::vector<std::pair<uint32_t, bool>> keys;
    std::string dir;
    bool jump, fire;
  };
  // The newest direction wins, and releasing it stops the player even if an older key is still
  // held, as the second row shows. Releasing the older key changes nothing, as in the third. One
  // code may serve two actions, and then both act.
  const Case cases[] = {
      {{87, 83, 65, 68, 32, 70, 69}, {{87, true}, {83, true}}, "down", false, false},
      {{87, 83, 65, 68, 32, 70, 69}, {{83, true}, {87, true}, {87, false}}, "", false, false},
      {{87, 83, 65, 68, 32, 70, 69}, {{65, true}, {68, true}, {65, false}}, "right", false, false},
      {{87, 83, 65, 32, 32, 70, 69}, {{32, true}}, "right", true, false},  // right and jump on one key
      {{87, 83, 65, 68, 70, 70, 69}, {{70, true}}, "", true, true},
      {{87, 83, 65, 68, 32, 70, 69}, {{70, true}, {70, false}}, "", false, false},
  };
  for (const Case& c : cases) {
    PlayerData::KeyBoardInput = c.binding;
    // Called after the new binding is stored, so that the case's keys are the ones in force.
    KBControl::SetBasic(true);
    KBControl::active = true;
    // Some cases end with keys still held, so the player's flags are cleared before the next one.
    Mover::MoveEnd(*player);
    player->jumpButtonDown = player->fireButtonDown = false;
    for (auto [code, down] : c.keys) KBControl::DirectInput(code, down);
    EXPECT_EQ(Dir(), c.dir);
    EXPECT_EQ(player->jumpButtonDown, c.jump);
    EXPECT_EQ(player->fireButtonDown, c.fire);
  }
  // This code is in none of the bindings above, yet it pauses.
  KBControl::DirectInput(27, true);
  EXPECT_EQ(pauses, 1);
  Logic::PLAYER = nullptr;
  KBControl::DirectInput(27, true);
  EXPECT_EQ(pauses, 2) << "pause without a player";

  // Developer keys only in debug mode.
  Logic::PLAYER = player;
  // Throws away the lines traced so far, so the count below covers only the developer keys.
  engine::TakeTraceLines();
  KBControl::DirectInput(120, true);
  EXPECT_EQ(player->health, 100);
  GMS::DEBUG = true;
  KBControl::DirectInput(120, true);
  KBControl::DirectInput(117, true);
  EXPECT_EQ(player->health, 1073741823);
  // One line for each key pressed in debug mode; the press before it must have traced none.
  EXPECT_EQ(Count("ACTION ["), 2);
  // A static flag, put back so that later tests do not run in debug mode.
  GMS::DEBUG = false;
}

}  // namespace
}  // namespace game
