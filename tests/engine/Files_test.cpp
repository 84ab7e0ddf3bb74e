#include "engine/Files.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/Scoped.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

using testsupport::ScopedEnv;
using testsupport::TempFolder;

TEST(WriteFileAtomic, AFailureMidwayLeavesTheOldFileWholeAndNoTemporaryFile) {
  TempFolder dir;
  std::string path = dir / "md5.dat";
  ASSERT_TRUE(engine::WriteFileAtomic(path, "old contents"));

  testsupport::ScopedWriteFailure fail(4);
  std::string error;
  EXPECT_FALSE(engine::WriteFileAtomic(path, "new contents, longer than four bytes", &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_EQ(engine::ReadFile(path), "old contents");
  EXPECT_EQ(engine::ListFolder(dir.Path()), std::vector<std::string>{"md5.dat"});

  // The hook fires once; a failure with no old file leaves nothing at all.
  EXPECT_TRUE(engine::WriteFileAtomic(path, "new"));
  EXPECT_EQ(engine::ReadFile(path), "new");
  testsupport::ScopedWriteFailure failAtOnce(0);
  EXPECT_FALSE(engine::WriteFileAtomic(dir / "fresh.dat", "data"));
  EXPECT_FALSE(engine::FileExists(dir / "fresh.dat"));
  EXPECT_EQ(engine::ListFolder(dir.Path()), std::vector<std::string>{"md5.dat"});
}

TEST(WriteFileAtomic, CreatesParentsAndRefusesWhereNoFolderCanBe) {
  TempFolder dir;
  EXPECT_TRUE(engine::WriteFileAtomic(dir / "a/b/c.txt", "x"));
  EXPECT_EQ(engine::ReadFile(dir / "a/b/c.txt"), "x");
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "plain", "file"));
  std::string error;
  EXPECT_FALSE(engine::WriteFileAtomic(dir / "plain/inside.txt", "x", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(engine::ReadFile(dir / "plain"), "file");
}

TEST(CopyFile, AMissingSourceLeavesTheTargetAlone) {
  TempFolder dir;
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "target", "kept"));
  std::string error;
  EXPECT_FALSE(engine::CopyFile(dir / "missing", dir / "target", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(engine::ReadFile(dir / "target"), "kept");
  EXPECT_TRUE(engine::CopyFile(dir / "target", dir / "copy/of/target"));
  EXPECT_EQ(engine::ReadFile(dir / "copy/of/target"), "kept");
}

TEST(ListFolder, NamesComeInByteOrderSplitIntoFilesAndFolders) {
  TempFolder dir;
  for (const char* f : {"b.xml", "B.xml", "a.xml", "10.map", "9.map", "_x", "\xD0\xB0.txt"})
    ASSERT_TRUE(engine::WriteFileAtomic(dir / f, ""));
  for (const char* d : {"zeta", "Alpha", "beta"}) ASSERT_TRUE(engine::MakeFolders(dir / d));

  EXPECT_EQ(engine::ListFiles(dir.Path()),
            (std::vector<std::string>{"10.map", "9.map", "B.xml", "_x", "a.xml", "b.xml", "\xD0\xB0.txt"}));
  EXPECT_EQ(engine::ListFolders(dir.Path()), (std::vector<std::string>{"Alpha", "beta", "zeta"}));
  EXPECT_EQ(engine::ListFolder(dir.Path()).size(), 10u);
  EXPECT_EQ(engine::ListFolder(dir.Path()).front(), "10.map");
  EXPECT_TRUE(engine::ListFolder(dir / "missing").empty());
  EXPECT_TRUE(engine::ListFolder(dir / "b.xml").empty());
}

TEST(DeleteTree, RemovesAFolderWithEverythingInIt) {
  TempFolder dir;
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "user/maps/one.map", "1"));
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "user/md5.dat", "2"));
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "other.dat", "3"));
  EXPECT_TRUE(engine::DeleteTree(dir / "user"));
  EXPECT_FALSE(engine::FolderExists(dir / "user"));
  EXPECT_EQ(engine::ListFolder(dir.Path()), std::vector<std::string>{"other.dat"});
  EXPECT_TRUE(engine::DeleteTree(dir / "user"));  // already gone: nothing to do
  EXPECT_TRUE(engine::DeleteFile(dir / "other.dat"));
  EXPECT_FALSE(engine::DeleteFile(dir / "other.dat"));
}

// The documents folder comes from user-dirs.dirs under XDG_CONFIG_HOME (else ~/.config),
// with $HOME put in, and falls back to ~/Documents.
TEST(DocumentsFolder, FollowsTheUserDirsFile) {
  TempFolder home;
  ScopedEnv h("HOME", home.Path());
  ScopedEnv docs("XDG_DOCUMENTS_DIR", std::nullopt);
  ScopedEnv desk("XDG_DESKTOP_DIR", std::nullopt);
  struct Case {
    const char* what;
    std::optional<std::string> configHome;  // relative to home; nullopt: unset
    std::string userDirs;                   // "" = no file
    std::string documents, desktop;         // relative to home unless absolute
  } cases[] = {
      {"no file", std::nullopt, "", "Documents/", "Desktop/"},
      {"default config folder", std::nullopt,
       "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n"
       "XDG_DOCUMENTS_DIR=\"$HOME/My Docs\"\n",
       "My Docs/", "Рабочий стол/"},
      {"XDG_CONFIG_HOME", "conf", "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n", "/srv/docs/", "Desktop/"},
      {"commented and relative entries are ignored", std::nullopt,
       "#XDG_DOCUMENTS_DIR=\"$HOME/commented\"\nXDG_DOCUMENTS_DIR=\"relative/docs\"\n", "Documents/",
       "Desktop/"},
  };
  for (const auto& c : cases) {
    std::string configHome = home / (c.configHome ? *c.configHome : ".config");
    ScopedEnv config("XDG_CONFIG_HOME", c.configHome ? std::optional<std::string>(configHome) : std::nullopt);
    engine::DeleteTree(configHome);
    if (!c.userDirs.empty()) {
      ASSERT_TRUE(engine::WriteFileAtomic(configHome + "/user-dirs.dirs", c.userDirs));
    }
    engine::SetDocumentsFolder("");
    engine::SetDesktopFolder("");
    auto full = [&](const std::string& p) { return p[0] == '/' ? p : home.Path() + "/" + p; };
    EXPECT_EQ(engine::DocumentsFolder(), full(c.documents)) << c.what;
    EXPECT_EQ(engine::DesktopFolder(), full(c.desktop)) << c.what;
  }

  {
    ScopedEnv env("XDG_DOCUMENTS_DIR", home / "from env");
    engine::SetDocumentsFolder("");
    EXPECT_EQ(engine::DocumentsFolder(), home / "from env/");
  }
  engine::SetDocumentsFolder(home / "set");
  EXPECT_EQ(engine::DocumentsFolder(), home / "set/");
  engine::SetDocumentsFolder("");
  engine::SetDesktopFolder("");
}

}  // namespace
