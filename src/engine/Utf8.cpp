/*
 * Checks and decodes UTF-8 through one sequence reader, so both agree on what is malformed: the
 * check stops there, the decoder substitutes and goes on.
 */
#include "engine/Utf8.h"

namespace engine {
namespace {

// The length of the well-formed sequence at `i` and its code point, or 0 for a malformed one.
size_t Sequence(std::string_view s, size_t i, uint32_t& cp) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Smallest code point for each length: C0 80 decodes to 0, below 0x80, so this overlong form is
  // refused.
  static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  uint32_t cp = 0;
  for (size_t i = 0; i < text.size();) {
    size_t len = Sequence(text, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::vector<uint32_t> DecodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    size_t len = Sequence(text, i, cp);
    out.push_back(len ? cp : 0xFFFD);
    // A single step after a failure keeps the character behind a bad byte: E2 41 gives U+FFFD,
    // then U+0041.
    i += len ? len : 1;
  }
  return out;
}

}  // namespace engine
