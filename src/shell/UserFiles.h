#pragma once
// Small rules for the files in the user folder.
#include <functional>
#include <optional>
#include <string>

namespace shell {

// The most a comma-list file (heroes.dat, reserv.dat) may hold; a larger one is unreadable.
inline constexpr size_t kListFileCap = size_t{1} << 20;

// Copies a file that could not be read or parsed to the first free name "<path>.bad",
// "<path>.bad2", ... beside it, so that writing a fresh one loses nothing. `scrub`, when given,
// rewrites the text first (the copy must never keep what belongs elsewhere, such as sign-in
// tokens). Returns the copy's path, or nothing when no copy could be made (the caller must then
// leave the file alone).
std::optional<std::string> KeepBrokenCopy(const std::string& path,
                                          const std::function<std::string(std::string)>& scrub = {});

// The whole text of a comma-list file, or nothing when the file is missing. `broken` is set
// when the file exists but cannot be read, is larger than kListFileCap or is not UTF-8 text.
std::optional<std::string> ReadListFile(const std::string& path, bool* broken);

}  // namespace shell
