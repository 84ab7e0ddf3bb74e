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

// "a,b,,c" -> {"a", "b", "", "c"}; "" -> {""}.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& parts, char separator);

// A number as the profile reads it: surrounding blanks ignored, "" is 0, anything that is
// not a number is NaN.
double ParseReal(std::string_view text);
// The same, truncated toward zero; NaN reads as 0; saturates at the int64 range.
int64_t ParseInteger(std::string_view text);
// ParseInteger clamped to the 32-bit range.
int ParseInt(std::string_view text);
// A whole number without a fraction, "NaN" for NaN, else the shortest text that reads back.
std::string FormatNumber(double value);

// Character data of an XML element: "&", "<" and ">" as entities.
std::string EscapeXml(std::string_view text);

}  // namespace shell
