#pragma once
// The own maps in the user folder's MyMaps: the one way from an own map's name to its file.
#include <optional>
#include <string>

namespace editor {

// <user folder>MyMaps/
std::string OwnMapFolder();

// The file of the own map `name`, when the name may be one: it passes the user-file name check
// and holds no "info" (the season scanner would take such a file for the season's info file).
// On a case-sensitive file system the existing file whose lower-cased name matches is the one
// meant, since the map list shows names in lower case. Nothing, with the reason, otherwise.
std::optional<std::string> OwnMapPath(const std::string& name, std::string* error = nullptr);

// Moves a map file that cannot be read aside, to "<stem>.damaged" (then ".damaged2", ...) in its
// folder: a name the scanner never lists. The new path, or nothing when it could not be moved.
std::optional<std::string> MoveAside(const std::string& path);

}  // namespace editor
