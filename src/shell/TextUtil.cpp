/*
 * Changes case, repairs, counts and joins UTF-8 text. ToLower and ToUpper share MapCodePoints,
 * which decodes, maps and re-encodes one code point at a time with utf8proc. Bad bytes are kept,
 * replaced or counted depending on the function, and XML escaping is passed on to the engine.
 */
#include "shell/TextUtil.h"

#include <utf8proc.h>

#include "engine/Utf8.h"
#include "engine/XmlText.h"

namespace shell {
namespace {

template <class Map>
std::string MapCodePoints(std::string_view in, Map map) {
  std::string out;
  out.reserve(in.size());
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(in.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(in.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    if (n <= 0) {  // not UTF-8: keep the byte
      // Only one byte is skipped, so valid text right after a bad byte is still mapped.
      out.push_back(static_cast<char>(*p));
      ++p;
      --left;
      continue;
    }
    utf8proc_uint8_t buf[4];
    utf8proc_ssize_t m = utf8proc_encode_char(map(cp), buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(m));
    p += n;
    left -= n;
  }
  return out;
}

}  // namespace

std::string ToLower(std::string_view utf8) {
  return MapCodePoints(utf8, [](utf8proc_int32_t c) { return utf8proc_tolower(c); });
}

std::string ToUpper(std::string_view utf8) {
  return MapCodePoints(utf8, [](utf8proc_int32_t c) { return utf8proc_toupper(c); });
}

std::string ValidUtf8(std::string_view text) {
  if (engine::IsValidUtf8(text)) return std::string(text);
  std::string out;
  // U+FFFD takes three bytes, so replacing a single bad byte adds two; the extra 8 leaves room for
  // four of them.
  out.reserve(text.size() + 8);
  for (uint32_t cp : engine::DecodeUtf8(text)) {
    utf8proc_uint8_t buf[4];
    utf8proc_ssize_t m = utf8proc_encode_char(static_cast<utf8proc_int32_t>(cp), buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(m));
  }
  return out;
}

size_t Utf8Length(std::string_view utf8) {
  size_t count = 0;
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(utf8.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    // Errors come back as negative lengths; stepping 1 keeps the loop moving, so "é" followed by
    // one bad byte counts 2.
    if (n <= 0) n = 1;
    p += n;
    left -= n;
    ++count;
  }
  return count;
}

// Empty parts keep their separators: "a", "" and "b" joined with a comma give "a,,b".
std::string Join(const std::vector<std::string>& parts, char separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out.push_back(separator);
    out += parts[i];
  }
  return out;
}

std::string EscapeXml(std::string_view text) {
  return engine::EscapeXml(text);
}

}  // namespace shell
