/*
 * Cuts text at a separator character and prints doubles in a form that does not depend on the
 * locale.
 */
#include "world/Text.h"

#include <charconv>

namespace world {

std::vector<std::string> SplitText(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    // After a trailing separator start equals text.size(), which substr accepts, so "a," gives "a"
    // and "".
    start = at + 1;
  }
  return parts;
}

std::string ShortestNumber(double value) {
  if (value == 0) return "0";  // also -0
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

}  // namespace world
