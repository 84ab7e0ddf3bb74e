#include "shell/NameValidator.h"

#include <gtest/gtest.h>

namespace {

TEST(NameValidator, AcceptsOrdinaryNamesAsTheyAre) {
  for (const char* name : {"MyLevel", "level 2", "Уровень", "a.b", "x-y_z", "COM", "LPT0", "console", "1"})
    EXPECT_TRUE(shell::ValidateUserName(name)) << name;
  EXPECT_EQ(shell::UserFilePath("/u/MyMaps/", "MyLevel", ".xml").value_or(""), "/u/MyMaps/MyLevel.xml");
}

TEST(NameValidator, RefusesNamesThatCouldLeaveTheFolderOrBreakTheFileSystem) {
  const char* bad[] = {"",          "a/b",       "a\\b", "c:x", "..",      "a..b", ".",        "../x",
                       "tab\there", "new\nline", "nul",  "CON", "con.xml", "Com1", "lpt9.txt", "aux "};
  for (const char* name : bad) {
    std::string error;
    EXPECT_FALSE(shell::ValidateUserName(name, &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
    EXPECT_FALSE(shell::UserFilePath("/u/", name, ".xml")) << name;
  }
  EXPECT_FALSE(shell::ValidateUserName(std::string(201, 'a')));
  EXPECT_FALSE(shell::ValidateUserName("bad\xff"));
  EXPECT_FALSE(shell::ValidateUserName(std::string("nul\0x", 5)));
}

// A name is joined into comma lists (the saved team, the owned heroes) and shown to players: a
// comma would make "my,hero" two heroes, and direction overrides make one name look like another.
TEST(NameValidator, RefusesListSeparatorsAndCharactersThatDisguiseAName) {
  const char* bad[] = {"my,hero",
                       ",",
                       "hero,",
                       "\xc2\x85next",        // U+0085, a C1 control
                       "abc\xe2\x80\xaexyz",  // U+202E right-to-left override
                       "abc\xe2\x81\xa6x",    // U+2066 left-to-right isolate
                       "\xe2\x80\x8fname",    // U+200F right-to-left mark
                       "a\xd8\x9c"};          // U+061C Arabic letter mark
  for (const char* name : bad) {
    std::string error;
    EXPECT_FALSE(shell::ValidateUserName(name, &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  // Letters of right-to-left scripts are names like any other.
  EXPECT_TRUE(shell::ValidateUserName("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"));
  EXPECT_TRUE(shell::ValidateUserName("my;hero"));
}

}  // namespace
