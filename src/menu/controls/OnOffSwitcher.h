#pragma once
// A text with an on/off switch at its right end, in menu units.
#include <functional>
#include <string>

#include "engine/Display.h"
#include "menu/KeyTarget.h"

class OnOffSwitcher : public engine::Sprite, public KeyTarget {
 public:
  using OnChange = std::function<void(bool state)>;
  OnOffSwitcher(float width, const std::string& key, OnChange onchange, bool initial = false);

  bool state;
  void Toggle();
  void KAinput(const std::string& action) override;
  bool KAfinal() const override { return true; }

 private:
  OnChange onchange_;
  std::shared_ptr<engine::Image> switch_;
};
