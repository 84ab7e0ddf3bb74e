#pragma once
// The screen of a route whose own screen is not built yet: the red background, the route key as
// its caption, buttons to the routes the screen leads to, and a back button to where it was
// reached from.
#include <memory>
#include <string>
#include <vector>

#include "menu/GUIScreenBasic.h"

class StandInScreen : public GUIScreenBasic {
 public:
  StandInScreen(const std::string& route, const std::string& value);
  static std::shared_ptr<StandInScreen> Create(const std::string& route, const std::string& value) {
    return std::make_shared<StandInScreen>(route, value);
  }
  // The routes a stand-in offers buttons to.
  static std::vector<std::string> Links(const std::string& route);
};
