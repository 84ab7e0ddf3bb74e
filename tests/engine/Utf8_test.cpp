/*
 * Runs a table of byte strings through the validity check and the decoder, which must agree: text
 * that fails the check still decodes, with U+FFFD in place of the bad bytes.
 */
#include "engine/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, OnlyShortestFormsOfRealCodePointsAreValid) {
  struct Case {
    std::string text;
    bool valid;
    // Each rejected byte gives its own U+FFFD, so the three-byte surrogate decodes to three of
    // them.
    std::vector<uint32_t> decoded;
  } cases[] = {
      {"Ab", true, {'A', 'b'}},
      {"Ёж", true, {0x401, 0x436}},
      {"\xE2\x84\x96", true, {0x2116}},                   // №
      {"\xC0\xAF", false, {0xFFFD, 0xFFFD}},              // an overlong "/"
      {"\xED\xA0\x80", false, {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
      {"a\xD0", false, {'a', 0xFFFD}},                    // cut short
      {"\x80z", false, {0xFFFD, 'z'}},                    // a stray continuation byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::IsValidUtf8(c.text), c.valid) << c.text;
    EXPECT_EQ(engine::DecodeUtf8(c.text), c.decoded) << c.text;
  }
}

}  // namespace
