/*
 * Turns value texts into numbers. ParseDecimal does the strict parsing; ToUint, ToInt and ToReal
 * build on it and give 0 for a text it rejects, while BeyondDouble tells an overflow apart from a
 * real zero.
 */
#include "world/FieldReader.h"

#include <charconv>
#include <cmath>

namespace world {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Finite values only, wrapped modulo 2^32 after the cut toward zero.
uint32_t WrapTo32(double v) {
  if (!std::isfinite(v)) return 0;
  double t = std::trunc(v);
  double m = std::fmod(t, 4294967296.0);
  // fmod keeps the sign, and casting a negative double to an unsigned type is undefined. Thus "-1"
  // becomes 4294967295 here, which ToInt turns back into -1.
  if (m < 0) m += 4294967296.0;
  return static_cast<uint32_t>(m);
}

}  // namespace

// Leaves `out` untouched when it returns false. The scan comes before from_chars because that also
// accepts "inf" and "nan" and stops quietly at trailing text such as in "12abc".
bool ParseDecimal(std::string_view text, double& out) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  std::string_view t = text.substr(b, e - b);
  if (t.empty()) return false;
  // Only plain decimal forms: an optional sign, digits with an optional point, an optional exponent.
  size_t i = 0;
  if (t[i] == '+' || t[i] == '-') ++i;
  size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  // Counts digits on both sides of the point, so "5." and ".5" pass while "." and "-" fail.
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
    v = 0;  // beyond a double either way: no usable number
  } else if (ec != std::errc() || ptr != num.data() + num.size()) {
    return false;
  }
  out = v;
  return true;
}

// Expects the result ParseDecimal gave for the same text. "1e999" parsed to 0 gives true; "0e5"
// has no nonzero digit before the exponent and "1e-999" is merely tiny, so both give false. A text
// without an exponent always gives false.
bool BeyondDouble(std::string_view text, double parsed) {
  size_t e = text.find_first_of("eE");
  if (parsed != 0 || e == std::string_view::npos || text.find('-', e) != std::string_view::npos) return false;
  return text.find_first_of("123456789") < e;
}

int32_t ToInt(std::string_view text) {
  return static_cast<int32_t>(ToUint(text));
}

uint32_t ToUint(std::string_view text) {
  double v = 0;
  if (!ParseDecimal(text, v)) return 0;
  return WrapTo32(v);
}

double ToReal(std::string_view text) {
  double v = 0;
  if (!ParseDecimal(text, v) || !std::isfinite(v)) return 0;
  return v;
}

}  // namespace world
