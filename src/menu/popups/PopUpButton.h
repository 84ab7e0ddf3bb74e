#pragma once
// A pop-up with a text (a language key) and one action button named after the action and labelled
// with its key; the button runs the default handler's Special and does not close the pop-up.
#include <memory>
#include <string>

#include "menu/popups/PopUpShower.h"

class PopUpButton : public PopUpShower {
 public:
  PopUpButton(std::string key, std::string action) : key_(std::move(key)), action_(std::move(action)) {}
  static std::shared_ptr<PopUpButton> Create(const std::string& key, const std::string& action) {
    return Make<PopUpButton>(key, action);
  }
  ButtonGUI* Action() const { return button_.get(); }
  engine::TextField* Text() const { return text_.get(); }

 protected:
  void FirstFunction() override;

 private:
  std::string key_, action_;
  std::shared_ptr<ButtonGUI> button_;
  std::shared_ptr<engine::TextField> text_;
};
