#pragma once
// Text helpers that every layer shares: splitting, reading numbers and writing them back.
// Prefix and suffix tests are std::string's own starts_with and ends_with.
//
// Reading numbers. Only plain decimals count as numbers: an optional sign, digits with an
// optional point, an optional exponent ("12", "-4.5", "+.5", "1e3"); blanks around them are
// allowed. Hexadecimal, "inf", "nan" and anything with more after the number are not numbers.
// Two policies turn a number into a whole number, each cutting toward zero first:
//   wrap  - modulo 2^32, as a store into a 32-bit integer does (record fields and map settings);
//   clamp - held at the ends of the range (the profile's values).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// "a,,b" split at "," gives "a", "", "b"; "" gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator);

// The number in `text`, when it is one. A number beyond the range of a double reads as the
// infinity of its sign, one too small to tell from 0 as 0.
bool ParseDecimal(std::string_view text, double& out);
// The number, 0 for a text of blanks or nothing, NaN for anything else.
double ParseReal(std::string_view text);
// The number when it is a finite one, else 0.
double FiniteReal(std::string_view text);
// Wrap policy: no number (and an infinite one) is 0.
uint32_t WrapToUint32(std::string_view text);
int32_t WrapToInt32(std::string_view text);
// Clamp policy: no number is 0.
int64_t ClampToInt64(std::string_view text);
int32_t ClampToInt32(std::string_view text);
// The same policies for a value at hand (NaN is 0).
uint32_t WrapToUint32(double value);
int64_t ClampToInt64(double value);

// The shortest text that reads back to the same value: a whole number of up to 2^53 without
// point or exponent (136, not 1.36e+02), "NaN", "Infinity" and "-Infinity", -0 as "0".
std::string ShortestNumber(double value);
// The same for a float (12.3f gives "12.3").
std::string ShortestNumber(float value);

}  // namespace engine
