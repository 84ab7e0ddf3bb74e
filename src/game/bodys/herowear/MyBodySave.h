#pragma once
// The custom hero file, <user folder>/MyHeroes/<hero name>.xml: a body file with one body that
// names the worn items and the bought boosts. It holds no stats; the body catalogue works them
// out whenever it is built.
#include <string>

#include "game/Body.h"

namespace game {

// The file's text, line by line as the game has always written it.
std::string MyBodyText(const Body& body);

// Writes the custom hero file of `body` under `userFolder` (ending with "/"), replacing an
// earlier one. The hero's name must pass the user-name validator, since it becomes the file name;
// otherwise nothing is written and `error` says why.
bool MyBodySave(const Body& body, const std::string& userFolder, std::string* error = nullptr);
// The same under the user folder of this run (GMS::FILEPATH); nothing is written while it is unset.
bool MyBodySave(const Body& body);

}  // namespace game
