#pragma once
// The base of every menu screen: controls stacked vertically in menu units and centred, the red
// or the black background, and a clean-up that runs once when the screen leaves the menu stage.
#include <functional>
#include <memory>
#include <string>

#include "engine/Display.h"

class GUIScreenBasic : public engine::Sprite {
 public:
  // With redback the red background (one "redlight" child of the menu root, kept from one red
  // screen to the next) lies below the screen; without it the stage is black.
  explicit GUIScreenBasic(bool redback = false);
  ~GUIScreenBasic() override;

  std::function<void()> onCleanFunction;
  float nowy;  // where Place puts the next control

  // The screen's own clean-up (resources it holds).
  virtual void Clean() {}

  void SetScale(engine::DisplayObject* item, bool center = false);
  // Adds the item below the last one placed, centred or one unit from the left.
  void Place(const engine::DisplayPtr& item, bool center = true, bool scaleto = true);
  // Moves the whole stack so that it is centred vertically; every child but the red background
  // counts with its height, also one placed beside another.
  void Center();
  engine::TextField* FullScreenText(const std::string& key, engine::Rgb colour = 0xFFFFFF,
                                    float share = 0.7f);
  // Registers the clean-up (with an extra function) for the moment the screen leaves the stage.
  void ListernerX(std::function<void()> fn = nullptr);
  void CleanListener();
  int CleanUps() const { return cleanUps_; }

 private:
  void OnRemoveFromStage();
  engine::ListenerHandle cleanListener_;
  int cleanUps_ = 0;
};
