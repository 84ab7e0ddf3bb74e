/*
 * Percent-encodes text byte by byte with one shared encoder; the plain and the form variant differ
 * only in how they write a space.
 */
#include "engine/Web.h"

namespace engine {
namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string Encode(const std::string& text, bool spaceAsPlus) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Unsigned, so bytes from 0x80 up give valid digit indexes: 0xE9 becomes %E9.
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else if (c == ' ' && spaceAsPlus) {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

std::string UrlEncode(const std::string& text) {
  return Encode(text, false);
}

std::string FormEncode(const Fields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Even a field with an empty name adds "=", so out is empty only before the first field.
    if (!out.empty()) out += '&';
    out += Encode(name, true);
    out += '=';
    out += Encode(value, true);
  }
  return out;
}

}  // namespace engine
