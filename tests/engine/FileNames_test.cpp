/*
 * Runs a table of names through the check for a single plain file name, and tests its length limit
 * at 200 and 201 letters.
 */
#include "engine/FileNames.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FileNames, OnlyPlainNamesPass) {
  const std::pair<const char*, bool> cases[] = {
      {"bluecity", true},  {"my map.xml", true}, {"карта", true},     {"a-b=c", true}, {".hidden", true},
      {"", false},         {".", false},         {"..", false},       {"../x", false}, {"a/b", false},
      {"a\\b", false},     {"a..b", false},      {"a\tb", false},     {"c:x", false},  {"CON", false},
      {"con.xml", false},  {"Lpt1", false},      {"COM9.txt", false}, {"COM0", true},  {"console", true},
      {"nul .txt", false}, {"\xff\xfe", false},  {"\xd0", false},
  };
  for (auto [name, ok] : cases) {
    std::string why;
    EXPECT_EQ(IsSafeFileName(name, &why), ok) << name;
    // A reason is given exactly when the name is refused.
    EXPECT_EQ(why.empty(), ok) << name;
  }
  // The explicit length keeps the embedded zero byte, where a plain C string would end after the
  // a.
  EXPECT_FALSE(IsSafeFileName(std::string_view("a\0b", 3)));
  EXPECT_TRUE(IsSafeFileName(std::string(200, 'a')));
  EXPECT_FALSE(IsSafeFileName(std::string(201, 'a')));
}

}  // namespace
}  // namespace engine
