#include "engine/FileNames.h"

#include <cctype>

namespace engine {

bool IsSafeFileName(std::string_view name, std::string* why) {
  auto fail = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (name.empty()) return fail("the name is empty");
  if (name == "." || name == ".." || name.find("..") != std::string_view::npos)
    return fail("the name holds \"..\"");
  for (unsigned char c : name) {
    if (c == '/' || c == '\\') return fail("the name holds a folder separator");
    if (c < 0x20 || c == 0x7f) return fail("the name holds a control character");
    if (c == ':') return fail("the name holds \":\"");
  }
  std::string stem(name.substr(0, name.find('.')));
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
    return fail("the name is a device name");
  if (stem.size() == 4 && (stem.rfind("COM", 0) == 0 || stem.rfind("LPT", 0) == 0) && stem[3] >= '1' &&
      stem[3] <= '9')
    return fail("the name is a device name");
  return true;
}

}  // namespace engine
