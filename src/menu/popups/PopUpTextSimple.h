#pragma once
// A pop-up with one text (a language key) in white; only the close button takes the focus.
#include <memory>
#include <string>

#include "menu/popups/PopUpShower.h"

class PopUpTextSimple : public PopUpShower {
 public:
  explicit PopUpTextSimple(std::string key) : key_(std::move(key)) {}
  static std::shared_ptr<PopUpTextSimple> Create(const std::string& key) {
    return Make<PopUpTextSimple>(key);
  }
  engine::TextField* Text() const { return text_.get(); }

 protected:
  void AfterRegistration() override;

 private:
  std::string key_;
  std::shared_ptr<engine::TextField> text_;
};
