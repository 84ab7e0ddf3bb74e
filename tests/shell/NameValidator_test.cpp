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

}  // namespace
