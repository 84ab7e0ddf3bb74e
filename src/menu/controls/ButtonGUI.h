#pragma once
// The menu button: its name is its command, handed to one click function (the default button
// handler unless another is given).
#include <functional>
#include <string>

#include "engine/Display.h"
#include "engine/Geometry.h"
#include "menu/KeyTarget.h"

class ButtonGUI : public engine::Button, public KeyTarget {
 public:
  using Click = std::function<void(const std::string& name)>;
  // up "" is "button-regular_00"; down "" its pressed twin, "CLICK" none, "OFF" the up name's
  // "OFF" twin; text "XXX" labels the button with its own name's text; colour 0 is the text
  // colour, and "menu.back" is always dark.
  ButtonGUI(const std::string& name, const std::string& text = "", std::string up = "", std::string down = "",
            engine::Rgb colour = 0, Click onclick = nullptr);
  static std::shared_ptr<ButtonGUI> Create(const std::string& name, const std::string& text = "",
                                           const std::string& up = "", const std::string& down = "",
                                           engine::Rgb colour = 0, Click onclick = nullptr) {
    return std::make_shared<ButtonGUI>(name, text, up, down, colour, std::move(onclick));
  }

  // The screen's "menu.back" button at the menu scale, one unit in from the right edge, its top at y.
  static std::shared_ptr<ButtonGUI> BackAtRight(float y);

  engine::Rgb colour;
  const std::string& UpName() const { return upName_; }
  const std::string& DownName() const { return downName_; }

  void KAinput(const std::string& action) override;
  // The up picture drawn smoothed (for a button scaled to a fraction); pictures here are always
  // nearest-sampled, so this only marks the wish.
  void Smooth() { smooth = true; }
  bool smooth = false;

  // The pressed picture's region for an up picture and a down rule.
  static std::string DownRegion(const std::string& up, const std::string& down);

 private:
  Click click_;
  std::string upName_, downName_;
};
