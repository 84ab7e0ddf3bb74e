/*
 * Splits text and converts between decimal text and numbers. The readers rest on ParseDecimal,
 * which checks the whole spelling before it converts; they differ in what they return for a failed
 * parse or a value out of range. The text forms of the wrap and clamp functions pass the parsed
 * double to the overload for values, and the signed 32-bit forms narrow the result of a wider or
 * unsigned one. Both number writers share one template, and no state is kept between calls.
 */
#include "engine/Strings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view t) {
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  return t;
}

template <class T>
std::string Shortest(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";  // also -0
  // std::to_chars picks the shorter spelling and would write 100000 as 1e+05, so whole numbers
  // take the integer route. Up to 2^53 the cast to int64_t is exact.
  if (value == std::trunc(value) && std::fabs(value) <= 9007199254740992.0)
    return std::to_string(static_cast<int64_t>(value));
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      // After a trailing separator start equals the text's size, which substr accepts: "a," gives
      // "a" and "".
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// The scan settles the grammar first, because std::from_chars alone would accept "inf" and "nan"
// and stop quietly before trailing text. On failure `out` is left untouched.
bool ParseDecimal(std::string_view text, double& out) {
  std::string_view t = Trim(text);
  if (t.empty()) return false;
  size_t i = 0;
  if (t[i] == '+' || t[i] == '-') ++i;
  // Counts digits on both sides of the point, so "5." and ".5" pass and "." fails.
  size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j, ++expDigits;
    if (expDigits == 0) return false;
    i = j;
  }
  if (i != t.size()) return false;
  // from_chars takes no leading '+'.
  std::string_view num = t[0] == '+' ? t.substr(1) : t;
  double v = 0;
  auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: strtod tells which (infinity or 0), with its sign.
    v = std::strtod(std::string(num).c_str(), nullptr);
  } else if (ec != std::errc() || ptr != num.data() + num.size()) {
    return false;
  }
  out = v;
  return true;
}

double ParseReal(std::string_view text) {
  if (Trim(text).empty()) return 0.0;
  double v = 0;
  return ParseDecimal(text, v) ? v : std::numeric_limits<double>::quiet_NaN();
}

double FiniteReal(std::string_view text) {
  double v = 0;
  return ParseDecimal(text, v) && std::isfinite(v) ? v : 0;
}

uint32_t WrapToUint32(double value) {
  if (!std::isfinite(value)) return 0;
  // fmod keeps the sign of its first argument, hence the correction below: -1 stays -1 and becomes
  // 4294967295, while 4294967297 becomes 1.
  double m = std::fmod(std::trunc(value), 4294967296.0);
  if (m < 0) m += 4294967296.0;
  return static_cast<uint32_t>(m);
}

uint32_t WrapToUint32(std::string_view text) {
  double v = 0;
  return ParseDecimal(text, v) ? WrapToUint32(v) : 0;
}

int32_t WrapToInt32(std::string_view text) {
  // Reads the same 32 bits as signed: "4294967295" gives -1.
  return static_cast<int32_t>(WrapToUint32(text));
}

int64_t ClampToInt64(double value) {
  // NaN must leave here: it would fail both range tests below and reach a cast that is undefined
  // for it.
  if (std::isnan(value)) return 0;
  value = std::trunc(value);
  // 2^63 is the first double beyond the range.
  if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

int64_t ClampToInt64(std::string_view text) {
  double v = 0;
  return ParseDecimal(text, v) ? ClampToInt64(v) : 0;
}

int32_t ClampToInt32(std::string_view text) {
  // Two clamps in a row: "1e30" is first held at the 64-bit maximum, then at the 32-bit one.
  int64_t v = ClampToInt64(text);
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

std::string ShortestNumber(double value) {
  return Shortest(value);
}

std::string ShortestNumber(float value) {
  return Shortest(value);
}

}  // namespace engine
