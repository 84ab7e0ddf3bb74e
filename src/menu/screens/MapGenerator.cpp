/*
 * Offers three switchers for world, size and difficulty, and a button that starts a random game
 * from them. Each switcher writes its choice straight into PlayerData, so the screen keeps no
 * state of its own, and Go saves the profile before it leaves the menu. The value lists serve both
 * as stored values and as endings of the label keys.
 */
#include "menu/screens/MapGenerator.h"

#include <memory>

#include "menu/GUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/vSwitcher.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"

namespace {

// Keeps the order and length of the values, so label i belongs to value i: "snow" with "mg.set."
// gives "mg.set.snow".
std::vector<std::string> Labels(const std::string& prefix, const std::vector<std::string>& values) {
  std::vector<std::string> out;
  for (const std::string& v : values) out.push_back(prefix + v);
  return out;
}

// A switcher's value as the integer it names ("10" -> 10); the values are all plain digits.
int Number(const std::string& value) {
  // Builds the number digit by digit: for "10", n is 1 after the first digit and 1 * 10 + 0 = 10
  // after the second. Empty text gives 0.
  int n = 0;
  for (char c : value) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

const std::vector<std::string>& MapGenerator::Worlds() {
  static const std::vector<std::string> v = {"snow", "jungle", "moon", "coal", "dcity", "nine"};
  return v;
}
const std::vector<std::string>& MapGenerator::Sizes() {
  // A stored size is matched as text through std::to_string, so entries must be plain decimals
  // without leading zeros.
  static const std::vector<std::string> v = {"2", "4", "5", "7", "10"};
  return v;
}
const std::vector<std::string>& MapGenerator::Difficulties() {
  static const std::vector<std::string> v = {"0", "1", "2", "3", "4"};
  return v;
}

MapGenerator::MapGenerator() : GUIScreenBasic(true) {
  name = "mapgenerator";
  GUI::backscreen = "menu.play";
  // A stored value that is not offered shows the first one and stays stored until a step.
  auto world = std::make_shared<vSwitcher>(Worlds(), Labels("mg.set.", Worlds()), "play.mg.world",
                                           PlayerData::MG_world,
                                           [](const std::string& v) { PlayerData::MG_world = v; });
  world->name = "mg.world";
  Place(world);
  auto size = std::make_shared<vSwitcher>(Sizes(), Labels("mg.sets.", Sizes()), "play.mg.size",
                                          std::to_string(PlayerData::MG_size),
                                          [](const std::string& v) { PlayerData::MG_size = Number(v); });
  size->name = "mg.size";
  Place(size);
  auto diff = std::make_shared<vSwitcher>(Difficulties(), Labels("mg.seth.", Difficulties()), "play.mg.diff",
                                          std::to_string(PlayerData::MG_diff),
                                          [](const std::string& v) { PlayerData::MG_diff = Number(v); });
  diff->name = "mg.diff";
  Place(diff);
  Place(ButtonGUI::Create("menu.playit", "XXX", "", "", 0, &MapGenerator::Go));
  Place(ButtonGUI::Create("menu.back", "XXX"));
  Center();
}

// Static, so it uses nothing of the screen that GUI::Clean may take down before the game starts.
void MapGenerator::Go(const std::string&) {
  PlayerData::Save();
  PlayerData::GAME_season = "";
  GUI::Clean();
  GMS::RunGame("random", "");
}
