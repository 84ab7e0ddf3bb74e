#pragma once
// An own map's card, 71 by 106 units (wider when its buttons are): the name box and the buttons "edit$",
// "play$", "copy$" and "delete$" followed by the map name, each calling the click function with its own name.
#include <functional>
#include <memory>
#include <string>

#include "engine/Display.h"
#include "menu/KeyTarget.h"

class ButtonGUI;

class EditorCover : public engine::Sprite, public SubKeyTarget {
 public:
  using Click = std::function<void(const std::string& command)>;  // "edit$" + map name, ...
  static constexpr float WIDTH = 71, HEIGHT = 106;
  EditorCover(const std::string& map, Click click);
  static std::shared_ptr<EditorCover> Create(const std::string& map, Click click) {
    return std::make_shared<EditorCover>(map, std::move(click));
  }
  // "enter" presses the edit button; "focus" and "unfocus" colour the name box.
  void KAsubInput(const std::string& action) override;
  ButtonGUI* Edit() const { return edit_.get(); }
  engine::Quad* BoxPart(int i) const { return box_[i].get(); }

 private:
  std::shared_ptr<ButtonGUI> edit_;
  std::shared_ptr<engine::Quad> box_[2];
};
