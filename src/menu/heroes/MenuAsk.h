#pragma once
// The pop-ups the hero screens and the own-map list open, each a panel over a dimmed menu that
// is the menu's current pop-up (the back key closes it): a text, a text with one action button,
// the choice of the team member to replace, a name input, and an own hero's limits.
#include <functional>
#include <string>
#include <vector>

#include "game/Body.h"

namespace ask {

void Text(const std::string& key);
// The button is named by `buttonKey`, which is also the action of the default button handler's
// special actions (such as "special.removebody").
void Button(const std::string& textKey, const std::string& buttonKey);
// The faces of the hero team as buttons named by hero; a press hands the name to `pick`.
void Switch(std::function<void(const std::string& name)> pick);
// A name: typed text, lower case, filtered; OK passes it to `confirm` (the pop-up stays for the
// confirm function to close or to leave with the menu).
// `refuse`, when given, turns down further names.
void Name(const std::string& headerKey, const std::string& first, std::vector<std::string> refused,
          std::function<void(const std::string& name)> confirm,
          std::function<bool(const std::string& name)> refuse = nullptr);
// The speed and jump limits (0.1 to 1) and the jet pack of an own hero.
void HeroCustoms(const game::BodyPtr& hero,
                 std::function<void(double fraction, const std::string& what)> change);

// The name filter: lower case, only the characters of the input's set, at most 20 of them.
std::string FilterName(const std::string& text);
// Whether a filtered name may be confirmed: 3 to 19 characters, none of `refused`.
bool NameAccepted(const std::string& name, const std::vector<std::string>& refused);

// Closes the current pop-up, when there is one.
void Close();

}  // namespace ask
