#pragma once
// The player's controls in play: touches on the on-screen pad, the floating stick, the jump, fire,
// hero-switch and pause buttons become the player's virtual pad; keys reach the same pad through
// the shell's key dispatch (GameKey). While an in-game window with a button column is open, keys
// also move a highlight over its buttons (GamePauseKBcontrols) and press one.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "game/Body.h"
#include "game/Point.h"

namespace game {

// A button of an in-game window that the keyboard can press.
class Pressable {
 public:
  virtual ~Pressable() = default;
  virtual void OnPress() = 0;
};

class GamePauseKBcontrols {
 public:
  // The column's children that can be pressed, in order.
  explicit GamePauseKBcontrols(engine::Sprite* column);
  std::vector<std::shared_ptr<engine::DisplayObject>> buttons;
  int current = -1;  // -1: nothing highlighted
  std::shared_ptr<engine::DisplayObject> cc;
  bool active = false;

  // Up and down move the highlight (wrapping round), fire and jump press the highlighted button
  // once the key's dispatch has returned.
  void KInput(uint32_t code);
  void Clean();
};

class Controller {
 public:
  // One a level: the touch state starts fresh, and the game takes the game side of the keys.
  Controller();

  static inline bool PauseNow = false;
  static inline std::unique_ptr<GamePauseKBcontrols> KBinput;
  static inline std::optional<Point> touchpoint;  // pad: point on the pad; stick: the anchor
  static inline Point nowpoint;                   // stick: the finger, in screen pixels

  // The touch-control layer's rings of the floating stick: the anchor, the knob, both hidden.
  static inline std::function<void(Point)> anchorRing, nowTouch;
  static inline std::function<void()> offTouch;
  // The game's root, whose children named "popupwindow" are the in-game windows, and how one
  // closes (taken off the root when unset).
  static inline std::function<engine::Sprite*()> gameRoot;
  static inline std::function<void(engine::DisplayObject&)> closeWindow;
  // The developer key's screenshot (unset: the stage into dev/SCREENS-QZ/ of the user folder).
  static inline std::function<void()> screenshot;

  // One finger on a target of the game's root.
  static void OnTouch(const engine::TouchEvent& e);
  // The buttons of the in-game windows by name, run after the touch or key that pressed them.
  static void GameGuiButtons(const std::string& name);
  static void ClosePopUp();
  static void InitPopUp(engine::Sprite* column);
  // The game side of the keys: the player's pad, the window navigation, pause, developer keys.
  static void GameKey(uint32_t code, bool down);

  // The direction of a vector (y down) as one of four sectors: the four flags cleared, one set.
  static void Direction(Body& body, double dx, double dy);

  static void Reset();

 private:
  static void RunButton(const std::string& name);
  static void DeveloperKey(uint32_t code);
  static void DropStick();
  static inline std::string hovering_;      // the target a mouse hover steers by
  static inline bool handingOver_ = false;  // a window button has ended the level
};

}  // namespace game
