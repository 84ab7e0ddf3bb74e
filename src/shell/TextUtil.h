#pragma once
// Text helpers shared by the profile, the language packs and the season catalogue.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Unicode case mapping of UTF-8 text (Latin, Cyrillic and the rest); bytes that are not
// valid UTF-8 pass through unchanged.
std::string ToLower(std::string_view utf8);
std::string ToUpper(std::string_view utf8);
// The text with every byte that is not part of a valid UTF-8 sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);
// Number of code points (invalid bytes count one each).
size_t Utf8Length(std::string_view utf8);

// Splitting and numbers are engine/Strings.h's.
std::string Join(const std::vector<std::string>& parts, char separator);

// Character data of an XML element: "&", "<" and ">" as entities.
std::string EscapeXml(std::string_view text);

}  // namespace shell
