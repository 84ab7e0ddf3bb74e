/*
 * Vets a file name in stages, stopping at the first broken rule and putting its reason in `why`
 * when that is given. UTF-8 validity is settled before the decoding pass, so DecodeUtf8 works on
 * well-formed input.
 */
#include "engine/FileNames.h"

#include <cctype>

#include "engine/Utf8.h"

namespace engine {

bool IsSafeFileName(std::string_view name, std::string* why) {
  auto fail = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (name.empty()) return fail("the name is empty");
  if (name.size() > 200) return fail("the name is too long");
  if (!IsValidUtf8(name)) return fail("the name holds characters that cannot be read");
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) return fail("the name holds a control character");
    if (c == '/' || c == '\\' || c == ':') return fail("the name may not hold \"/\", \"\\\" or \":\"");
  }
  for (uint32_t cp : DecodeUtf8(name)) {
    // C1 controls take two bytes in UTF-8 (U+0085 is C2 85), so the byte loop above cannot spot
    // them.
    if (cp >= 0x80 && cp <= 0x9f) return fail("the name holds a control character");
    // Marks and overrides of the writing direction make a name display as another one.
    if (cp == 0x061c || cp == 0x200e || cp == 0x200f || (cp >= 0x202a && cp <= 0x202e) ||
        (cp >= 0x2066 && cp <= 0x2069))
      return fail("the name holds a character that changes the direction of the text");
  }
  if (name == "." || name.find("..") != std::string_view::npos) return fail("the name may not hold \"..\"");
  // The stem ends at the first dot and drops trailing spaces before the upper-casing, so "con
  // .txt" becomes "CON" and is refused.
  std::string stem(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
    return fail("the name is reserved by the system");
  // "com1.txt" is refused, while "COM10" has five characters and passes.
  if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' &&
      stem[3] <= '9')
    return fail("the name is reserved by the system");
  return true;
}

}  // namespace engine
