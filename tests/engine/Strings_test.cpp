/*
 * Compares the engine's number and string helpers side by side through tables of inputs and exact
 * results. One table runs each text through all the readers, so the wrapping, clamping and
 * finite-only policies can be told apart; another writes doubles as text and reads them back.
 * Rectangle union is checked at the end.
 */
#include "engine/Strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Geometry.h"

namespace {

// There is one more part than there are separators, so "," gives two empty parts and an empty text
// gives one.
TEST(Strings, SplitKeepsEmptyParts) {
  using V = std::vector<std::string>;
  EXPECT_EQ(engine::Split("a,,b", ','), (V{"a", "", "b"}));
  EXPECT_EQ(engine::Split("", ','), (V{""}));
  EXPECT_EQ(engine::Split(",", ','), (V{"", ""}));
  EXPECT_EQ(engine::Split("solo", ','), (V{"solo"}));
}

// Every reader of a number text, side by side, so that the two policies and the edges of a
// double are seen at once.
TEST(Strings, NumberReadersAndTheirPolicies) {
  constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max(),
                    kMin64 = std::numeric_limits<int64_t>::min();
  constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max(),
                    kMin32 = std::numeric_limits<int32_t>::min();
  struct Case {
    const char* text;
    bool number;
    // The value is cut toward zero and taken modulo 2^32: 4294967297 leaves 1, and -2147483649 +
    // 4294967296 gives 2147483647. As a double, 9223372036854775807 rounds to 2^63, which leaves
    // 0.
    int32_t wrapped;
    int64_t clamped64;
    int32_t clamped32;
    double finite;
  };
  const Case cases[] = {
      {"12", true, 12, 12, 12, 12},
      {" -4.9 ", true, -4, -4, -4, -4.9},
      {"+.5", true, 0, 0, 0, 0.5},
      {"1e3", true, 1000, 1000, 1000, 1000},
      {"4294967297", true, 1, 4294967297, kMax32, 4294967297.0},
      {"-2147483649", true, kMax32, -2147483649, kMin32, -2147483649.0},
      {"9223372036854775807", true, 0, kMax64, kMax32, 9223372036854775807.0},
      {"-18446744073709551616", true, 0, kMin64, kMin32, -18446744073709551616.0},
      // Beyond a double: infinite, so the wrap policy and the finite reader give 0.
      {"1e999", true, 0, kMax64, kMax32, 0},
      {"-1e999", true, 0, kMin64, kMin32, 0},
      {"1e-999", true, 0, 0, 0, 0},
      {"", false, 0, 0, 0, 0},
      {"   ", false, 0, 0, 0, 0},
      {"abc", false, 0, 0, 0, 0},
      {"12abc", false, 0, 0, 0, 0},
      {"0x10", false, 0, 0, 0, 0},
      {"nan", false, 0, 0, 0, 0},
      {"inf", false, 0, 0, 0, 0},
      {"1e", false, 0, 0, 0, 0},
      {".", false, 0, 0, 0, 0},
      {"+-1", false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    double v = -7;
    EXPECT_EQ(engine::ParseDecimal(c.text, v), c.number) << c.text;
    EXPECT_EQ(engine::WrapToInt32(c.text), c.wrapped) << c.text;
    // The unsigned reader must give the same 32 bits, so -4 becomes 4294967292 and no column of
    // its own is needed.
    EXPECT_EQ(engine::WrapToUint32(c.text), static_cast<uint32_t>(c.wrapped)) << c.text;
    EXPECT_EQ(engine::ClampToInt64(c.text), c.clamped64) << c.text;
    EXPECT_EQ(engine::ClampToInt32(c.text), c.clamped32) << c.text;
    EXPECT_EQ(engine::FiniteReal(c.text), c.finite) << c.text;
  }
  double v = 0;
  // A number too large for a double still counts as a number. It gives infinity with the right
  // sign, and each reader then applies its own policy.
  ASSERT_TRUE(engine::ParseDecimal("-1e999", v));
  EXPECT_TRUE(std::isinf(v) && v < 0);
  // The profile's reader: nothing is 0, anything else that is no number is NaN.
  EXPECT_EQ(engine::ParseReal(" "), 0);
  EXPECT_TRUE(std::isnan(engine::ParseReal("x")));
  EXPECT_EQ(engine::ParseReal("2.5"), 2.5);
  // Converting NaN to an integer is undefined in C++, so it needs an answer of its own, which is
  // 0.
  EXPECT_EQ(engine::ClampToInt64(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(engine::WrapToUint32(-1.5), 4294967295u);
}

// The text has just enough digits to read back as the same double. Minus zero is written as "0",
// which still passes the read-back because the two zeros compare equal.
TEST(Strings, ShortestNumberReadsBackAndWritesWholeNumbersPlainly) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {136, "136"},
      {9.8, "9.8"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-0.0, "0"},
      {-42, "-42"},
      {1e15, "1000000000000000"},
      {9007199254740992.0, "9007199254740992"},
      {1e300, "1e+300"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::ShortestNumber(c.value), c.text) << c.text;
    double back = 0;
    // NaN does not equal even itself, so only finite values can be compared after the way back.
    if (std::isfinite(c.value))
      EXPECT_TRUE(engine::ParseDecimal(engine::ShortestNumber(c.value), back) && back == c.value);
  }
  // A float needs its own shortest form: widened to double first, 12.3f would show as
  // 12.300000190734863.
  EXPECT_EQ(engine::ShortestNumber(12.3f), "12.3");
  EXPECT_EQ(engine::ShortestNumber(8.0f), "8");
}

// The right edge is max(10, -2 + 4) = 10 and the left edge is -2, giving a width of 12. The lower
// edge is max(5, 3 + 10) = 13 from a top of 0.
TEST(Geometry, UnionHoldsBothRectangles) {
  engine::Rect u = engine::Union({0, 0, 10, 5}, {-2, 3, 4, 10});
  EXPECT_EQ(u.x, -2);
  EXPECT_EQ(u.y, 0);
  EXPECT_EQ(u.width, 12);
  EXPECT_EQ(u.height, 13);
  // One inside the other gives the outer one.
  engine::Rect inner = engine::Union({1, 1, 2, 2}, {0, 0, 8, 8});
  EXPECT_EQ(inner.width, 8);
  EXPECT_EQ(inner.height, 8);
}

}  // namespace
