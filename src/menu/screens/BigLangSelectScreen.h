#pragma once
// The first start's language screen ("settings.lang"): "ru" and "en" stacked and centred on a
// black stage. A choice is stored, the language reloaded and the profile saved; then the layout
// editor opens without a return route.
#include <memory>
#include <string>

#include "menu/GUIScreenBasic.h"

class BigLangSelectScreen : public GUIScreenBasic {
 public:
  BigLangSelectScreen();
  static std::shared_ptr<BigLangSelectScreen> Create() { return std::make_shared<BigLangSelectScreen>(); }
  // The choice of a button ("ru" or "en").
  static void Choose(const std::string& language);
};
