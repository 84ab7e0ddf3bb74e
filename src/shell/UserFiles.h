#pragma once
// Small rules for the files in the user folder.
#include <optional>
#include <string>

namespace shell {

// Copies a file that could not be read or parsed to the first free name "<path>.bad",
// "<path>.bad2", ... beside it, so that writing a fresh one loses nothing. Returns the copy's
// path, or nothing when no copy could be made (the caller must then leave the file alone).
std::optional<std::string> KeepBrokenCopy(const std::string& path);

// The whole text of a comma-list file, or nothing when the file is missing. `broken` is set
// when the file exists but cannot be read or is not UTF-8 text.
std::optional<std::string> ReadListFile(const std::string& path, bool* broken);

}  // namespace shell
