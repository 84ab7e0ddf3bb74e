#pragma once
// "menu.generate": the random level's world, size and difficulty, each a value switcher over its
// profile field, and "go!", which saves the profile and starts a generated level.
#include <string>
#include <vector>

#include "menu/GUIScreenBasic.h"

class MapGenerator : public GUIScreenBasic {
 public:
  // The values of each switcher, in switcher order.
  static const std::vector<std::string>& Worlds();
  static const std::vector<std::string>& Sizes();
  static const std::vector<std::string>& Difficulties();

  MapGenerator();
  // "go!": save, leave the season, tear the menu down and play a generated level.
  static void Go(const std::string& name);
};
