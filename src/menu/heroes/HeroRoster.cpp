/*
 * Keeps the team and naming rules as plain functions over lists of names, with no display and no
 * state besides the fixed word lists. A click on a hero goes to ClickTeam; when that answers
 * AskSwitch, the caller asks for a member and finishes with SwitchMember. The random source and
 * the test for taken names are passed in, so the caller decides both.
 */
#include "menu/heroes/HeroRoster.h"

#include <algorithm>
#include <cmath>

namespace roster {

TeamChange ClickTeam(std::vector<std::string>& team, const std::string& name) {
  auto it = std::find(team.begin(), team.end(), name);
  // Membership is tested before size, so a full team of three can still lose a member.
  if (it != team.end()) {
    team.erase(it);
    return TeamChange::Removed;
  }
  if (team.size() >= 3) return TeamChange::AskSwitch;
  team.push_back(name);
  return TeamChange::Appended;
}

bool SwitchMember(std::vector<std::string>& team, const std::string& member, const std::string& pending) {
  // Refusing a hero already in the team keeps the list free of duplicates.
  if (std::find(team.begin(), team.end(), pending) != team.end()) return false;
  auto it = std::find(team.begin(), team.end(), member);
  if (it == team.end()) return false;
  *it = pending;
  return true;
}

const std::vector<std::string>& NameAdjectives() {
  static const std::vector<std::string> words = {
      "big",   "small", "ice", "naked", "cool", "spike",  "gun",   "rock",   "dirty", "fire", "kick",
      "sweet", "pink",  "red", "hot",   "old",  "granny", "hairy", "wooden", "iron",  "huge", "sad"};
  return words;
}

const std::vector<std::string>& NameNouns() {
  static const std::vector<std::string> words = {"bob",   "jack",  "nail",  "hammer", "stone", "pistol",
                                                 "smith", "vanja", "max",   "stiew",  "pit",   "ding",
                                                 "dong",  "mario", "chang", "lee"};
  return words;
}

namespace {
// Needs a count of at least 1, since count - 1 would wrap at 0. With 22 words, 0.5 picks index 11,
// and 1.0 would give 22 but is held at 21.
size_t Pick(size_t count, double r) {
  if (!(r >= 0)) r = 0;  // NaN too
  return std::min(count - 1, static_cast<size_t>(std::floor(static_cast<double>(count) * r)));
}
}  // namespace

std::string DefaultHeroName(const std::function<bool(const std::string&)>& taken,
                            const std::function<double()>& random) {
  const auto& adjectives = NameAdjectives();
  const auto& nouns = NameNouns();
  for (int draw = 0; draw < 1000; ++draw) {
    // The adjective is drawn first, then the noun.
    const std::string& a = adjectives[Pick(adjectives.size(), random())];
    std::string name = a + " " + nouns[Pick(nouns.size(), random())];
    if (!taken(name)) return name;
  }
  // Random draws can keep hitting taken names, so all 22 x 16 = 352 pairs are then tried in list
  // order.
  for (const std::string& a : adjectives)
    for (const std::string& n : nouns)
      if (std::string name = a + " " + n; !taken(name)) return name;
  return "";
}

}  // namespace roster
