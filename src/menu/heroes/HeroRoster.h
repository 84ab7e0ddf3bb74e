#pragma once
// The rules of the hero team screen without its display: putting heroes into and out of the
// team, and the default name of a new custom hero.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace roster {

enum class TeamChange {
  Removed,   // the hero was in the team and left it
  Appended,  // the team had room
  AskSwitch  // the team is full: the player picks whom the hero replaces
};
// A card's team button for `name` on the team list.
TeamChange ClickTeam(std::vector<std::string>& team, const std::string& name);
// Puts `pending` in the place of team member `member`; false (nothing changed) when `member` is
// not in the team or `pending` already is.
bool SwitchMember(std::vector<std::string>& team, const std::string& member, const std::string& pending);

// The words of default hero names: a random adjective, a blank, a random noun.
const std::vector<std::string>& NameAdjectives();
const std::vector<std::string>& NameNouns();
// A default name that `taken` refuses, drawn with `random` (values in [0, 1)). Bounded: after
// a thousand draws every name is tried in order, and when all are taken the name is "".
std::string DefaultHeroName(const std::function<bool(const std::string&)>& taken,
                            const std::function<double()>& random);

}  // namespace roster
