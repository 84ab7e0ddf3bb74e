#pragma once
// A button of an in-game window: a game-atlas picture with a language text as its label, at the
// menu zoom g. Its display name is its command: a press calls the press function with it, or,
// without one, the controls' window buttons (Controller::GameGuiButtons). Keyboard navigation
// presses it through OnPress.
#include <functional>
#include <memory>
#include <string>

#include "engine/Display.h"
#include "game/Controller.h"

namespace game {

class GamePopButton : public engine::Button, public Pressable {
 public:
  using Press = std::function<void(const std::string& name)>;
  GamePopButton(const std::string& name, const std::string& textKey, const std::string& picture = "",
                Press press = {});
  static std::shared_ptr<GamePopButton> Create(const std::string& name, const std::string& textKey,
                                               const std::string& picture = "", Press press = {});

  void OnPress() override;

 private:
  Press press_;
  engine::ListenerHandle triggered_, leaving_;
};

}  // namespace game
