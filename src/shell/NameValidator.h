#pragma once
// The one gate between a name the player typed (or a file supplied) and a file path: own maps,
// custom heroes and anything else stored under a name. Names keep their case.
#include <optional>
#include <string>

namespace shell {

// The separator of the lists that hold names (the team, the owned heroes and items).
inline constexpr char kListSeparator = ',';

// True when `name` can be a file's base name in a user folder: not empty, at most 200 bytes of
// valid UTF-8, no "/", "\", ":" or ",", no "..", no control characters and no direction marks
// or overrides, not "." and not a reserved
// device name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, with or without an extension).
// Otherwise false, with a message the player can read in `error`.
bool ValidateUserName(const std::string& name, std::string* error = nullptr);

// folder + name + extension when the name passes ValidateUserName, else nothing.
// `folder` ends with "/"; `extension` includes its dot (".xml").
std::optional<std::string> UserFilePath(const std::string& folder, const std::string& name,
                                        const std::string& extension, std::string* error = nullptr);

}  // namespace shell
