#pragma once
// Focus navigation: a focus list over the controls of the screen (or of the current pop-up
// only), moved by "up" and "down" with wrap-around, with Enter, Left and Right handed to the
// focused control, which blinks. The list holds weak references and passes over controls that
// have left the stage, so a list that outlived its screen presses nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Loop.h"

class KeyTarget;

class GUIKeyboardInput {
 public:
  GUIKeyboardInput() = default;
  ~GUIKeyboardInput();
  GUIKeyboardInput(const GUIKeyboardInput&) = delete;
  GUIKeyboardInput& operator=(const GUIKeyboardInput&) = delete;

  // Builds the list over the children of `root`, or of the menu root when none is given.
  void InitScreen(engine::Sprite* root = nullptr);
  // Drops the list and stops the blink.
  void SWITCH_SCREEN();
  // "up", "down", "enter", "left" or "right".
  void KI(const std::string& action);

  bool active = false;
  int blinkTime = 8;
  int blinkCurrent = 0;
  float firstAlpha = 0, secondAlpha = 0;

  // The focus list in walk order (controls still alive), and the focused control.
  std::vector<engine::DisplayObject*> Inputs() const;
  engine::DisplayObject* Focused() const;
  engine::DisplayObject* BlinkObject() const { return blinkObject_.lock().get(); }

 private:
  struct Entry {
    std::weak_ptr<engine::DisplayObject> object;
    KeyTarget* target = nullptr;
  };
  void Walk(engine::DisplayObject* object);
  void Step(int step);
  void Blink();
  void RestoreBlink();
  static bool Alive(const Entry& e);

  std::vector<Entry> inputs_;
  int ct_ = -1;  // index in inputs_, -1: none
  std::weak_ptr<engine::DisplayObject> blinkObject_;
  engine::FrameHandle blinkListener_;
};
