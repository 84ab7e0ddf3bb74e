/*
 * Exercises the file helpers on real files in temporary folders: atomic writes, capped reads,
 * listings, copies, deletion and the lookup of the documents and desktop folders. Writes are
 * judged by what is left on disk, with failures forced through a hook inside the writer. The
 * environment, the chosen folders and that hook are shared by the whole process, so a test that
 * changes them must not leave the change to the next.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <set>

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

  // Lets four bytes through and then fails, so the failure falls inside the new contents and not
  // before them.
  testsupport::ScopedWriteFailure fail(4);
  std::string error;
  EXPECT_FALSE(engine::WriteFileAtomic(path, "new contents, longer than four bytes", &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_EQ(engine::ReadFile(path), "old contents");
  // With md5.dat alone in the folder, the half-written temporary file must have been removed too.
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
  // A regular file stands where the parent folder would have to be. The write has to give up
  // without replacing it, which the last line checks.
  EXPECT_FALSE(engine::WriteFileAtomic(dir / "plain/inside.txt", "x", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(engine::ReadFile(dir / "plain"), "file");
}

TEST(WriteFileAtomic, ALinkPlantedWhereTheTemporaryUsedToBeIsNeverWrittenThrough) {
  TempFolder dir;
  TempFolder outside;
  std::string victim = outside / "victim";
  ASSERT_TRUE(engine::WriteFileAtomic(victim, "untouched"));
  // Every name a predictable scheme (prefix, process id, a counter) would pick next.
  std::string stem = dir / (std::string(engine::kSaveTemporaryPrefix) + std::to_string(::getpid()) + "-");
  // The links cover counters 0 to 49, far more than the five saves below could use up. A save that
  // opened one of these names and followed the link would write into victim.
  for (int n = 0; n < 50; ++n) ASSERT_EQ(::symlink(victim.c_str(), (stem + std::to_string(n)).c_str()), 0);
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "md5.dat", "saved " + std::to_string(i)));
  EXPECT_EQ(engine::ReadFile(dir / "md5.dat"), "saved 4");
  EXPECT_EQ(engine::ReadFile(victim), "untouched");
  EXPECT_EQ(engine::ListFolder(dir.Path()).size(), 51u);  // the links and the profile, no temporary
}

TEST(RemoveStaleSaveTemporaries, RemovesThoseOfGoneRunsOnly) {
  TempFolder dir;
  // A child that exits at once and is waited for yields a process id that is gone. The wait
  // matters, because an unreaped child still counts as existing. The child leaves by _exit so that
  // it runs no exit handlers and flushes no buffers copied from the parent.
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  std::string prefix = engine::kSaveTemporaryPrefix;
  std::string stale = prefix + std::to_string(gone) + "-Ab12Cd";
  std::string live = prefix + std::to_string(::getppid()) + "-Ef34Gh";  // a process that is running
  ASSERT_TRUE(engine::WriteFileAtomic(dir / stale, std::string(1000, 'x')));
  ASSERT_TRUE(engine::WriteFileAtomic(dir / live, "y"));
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "md5.dat", "profile"));
  ASSERT_TRUE(engine::WriteFileAtomic(dir / (prefix + "x-junk"), "not ours to judge"));  // no process id
  TempFolder outside;
  ASSERT_TRUE(engine::WriteFileAtomic(outside / "kept", "k"));
  std::string link = prefix + std::to_string(gone) + "-link";
  ASSERT_EQ(::symlink((outside / "kept").c_str(), (dir / link).c_str()), 0);

  // Of the five entries just one qualifies: the regular file with the id of the gone process. The
  // link carries that id too but stays and is not counted, and neither it nor the file it points
  // to is touched.
  EXPECT_EQ(engine::RemoveStaleSaveTemporaries(dir.Path()), 1);
  auto names = engine::ListFolder(dir.Path());
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
            (std::set<std::string>{prefix + "x-junk", link, live, "md5.dat"}));
  EXPECT_EQ(engine::ReadFile(outside / "kept"), "k");
  // A folder that does not exist counts as one with nothing to remove.
  EXPECT_EQ(engine::RemoveStaleSaveTemporaries(dir / "missing"), 0);
}

TEST(ReadFile, ReadsRegularFilesOnlyAndNothingBeyondItsCap) {
  TempFolder dir;
  // Opening a pipe that has no writer would normally block, and /dev/zero never ends, so a reader
  // that did not look at the kind of file first would hang or read without limit.
  ASSERT_EQ(::mkfifo((dir / "pipe.xml").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", (dir / "zero.xml").c_str()), 0);
  ASSERT_TRUE(engine::MakeFolders(dir / "folder.xml"));
  for (const char* name : {"pipe.xml", "zero.xml", "folder.xml", "missing.xml"}) {
    std::string error;
    EXPECT_FALSE(engine::ReadFile(dir / name, engine::kReadFileCap, &error)) << name;  // and no hang
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
  // Listings that readers walk hold neither.
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "info.xml", "12345"));
  // A link is judged by what it points to: this one leads to a regular file, so it is both listed
  // and read, while the link to a device is neither.
  ASSERT_EQ(::symlink((dir / "info.xml").c_str(), (dir / "link.xml").c_str()), 0);
  EXPECT_EQ(engine::ListFiles(dir.Path()), (std::vector<std::string>{"info.xml", "link.xml"}));
  EXPECT_EQ(engine::ListFolders(dir.Path()), std::vector<std::string>{"folder.xml"});

  EXPECT_EQ(engine::ReadFile(dir / "link.xml"), "12345");
  // The cap itself is still allowed: five bytes pass under a cap of 5 and are refused under 4.
  EXPECT_EQ(engine::ReadFile(dir / "info.xml", 5), "12345");
  std::string error;
  EXPECT_FALSE(engine::ReadFile(dir / "info.xml", 4, &error));
  EXPECT_NE(error.find("larger than 4 bytes"), std::string::npos) << error;
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "empty", ""));
  // An empty file is a successful read of an empty text, distinct from the missing value of a
  // failed read, and it fits even a cap of 0.
  EXPECT_EQ(engine::ReadFile(dir / "empty", 0), "");
}

TEST(CopyFile, AMissingSourceLeavesTheTargetAlone) {
  TempFolder dir;
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "target", "kept"));
  std::string error;
  // A copy that opened its target before finding the source would already have emptied it, which
  // is why the target is read back below.
  EXPECT_FALSE(engine::CopyFile(dir / "missing", dir / "target", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(engine::ReadFile(dir / "target"), "kept");
  // The folders copy and of do not exist yet, so the copy has to make them.
  EXPECT_TRUE(engine::CopyFile(dir / "target", dir / "copy/of/target"));
  EXPECT_EQ(engine::ReadFile(dir / "copy/of/target"), "kept");
}

TEST(ListFolder, NamesComeInByteOrderSplitIntoFilesAndFolders) {
  TempFolder dir;
  for (const char* f : {"b.xml", "B.xml", "a.xml", "10.map", "9.map", "_x", "\xD0\xB0.txt"})
    ASSERT_TRUE(engine::WriteFileAtomic(dir / f, ""));
  for (const char* d : {"zeta", "Alpha", "beta"}) ASSERT_TRUE(engine::MakeFolders(dir / d));

  // Byte order puts digits first, then capitals, the underscore, small letters and last the bytes
  // above ASCII. It compares no numbers, so 10.map comes before 9.map because 1 sorts before 9.
  EXPECT_EQ(engine::ListFiles(dir.Path()),
            (std::vector<std::string>{"10.map", "9.map", "B.xml", "_x", "a.xml", "b.xml", "\xD0\xB0.txt"}));
  EXPECT_EQ(engine::ListFolders(dir.Path()), (std::vector<std::string>{"Alpha", "beta", "zeta"}));
  // Seven files and three folders, listed together.
  EXPECT_EQ(engine::ListFolder(dir.Path()).size(), 10u);
  EXPECT_EQ(engine::ListFolder(dir.Path()).front(), "10.map");
  EXPECT_TRUE(engine::ListFolder(dir / "missing").empty());
  // A path to a file gives an empty list, just as a missing one does, so callers cannot tell these
  // from an empty folder.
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
  // Deleting a single file that is gone counts as a failure, unlike DeleteTree above.
  EXPECT_FALSE(engine::DeleteFile(dir / "other.dat"));
}

// The documents folder comes from user-dirs.dirs under XDG_CONFIG_HOME (else ~/.config),
// with $HOME put in, and falls back to ~/Documents.
TEST(DocumentsFolder, FollowsTheUserDirsFile) {
  TempFolder home;
  // HOME points at the temporary folder and both folder variables are unset, so the settings of
  // whoever runs the test cannot show through.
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
    // With the variable unset the file is written under .config in home, the default place where
    // the lookup has to find it.
    std::string configHome = home / (c.configHome ? *c.configHome : ".config");
    ScopedEnv config("XDG_CONFIG_HOME", c.configHome ? std::optional<std::string>(configHome) : std::nullopt);
    // Several cases share .config, so the file of an earlier case has to go before this one, which
    // may want none at all.
    engine::DeleteTree(configHome);
    if (!c.userDirs.empty()) {
      ASSERT_TRUE(engine::WriteFileAtomic(configHome + "/user-dirs.dirs", c.userDirs));
    }
    // An empty setting drops the folder in use, so the next call works it out again from this
    // case's environment and file.
    engine::SetDocumentsFolder("");
    engine::SetDesktopFolder("");
    // Absolute expectations such as /srv/docs/ stay as they are, and the others are put under
    // home.
    auto full = [&](const std::string& p) { return p[0] == '/' ? p : home.Path() + "/" + p; };
    EXPECT_EQ(engine::DocumentsFolder(), full(c.documents)) << c.what;
    EXPECT_EQ(engine::DesktopFolder(), full(c.desktop)) << c.what;
  }

  {
    // The variable gives the folder directly. As with an explicit setting below, the result gains
    // a trailing slash that the value lacks.
    ScopedEnv env("XDG_DOCUMENTS_DIR", home / "from env");
    engine::SetDocumentsFolder("");
    EXPECT_EQ(engine::DocumentsFolder(), home / "from env/");
  }
  engine::SetDocumentsFolder(home / "set");
  EXPECT_EQ(engine::DocumentsFolder(), home / "set/");
  // Clears the explicit folder, which lies in a temporary folder, so that later calls in this
  // process do not get it.
  engine::SetDocumentsFolder("");
  engine::SetDesktopFolder("");
}

}  // namespace

TEST(ListFilesByAge, TheOldestFileComesFirstWhateverItsName) {
  TempFolder dir;
  // Made in this order, with a moment between them; modification times agree, so the order is
  // the same where the file system keeps no birth time.
  const char* names[] = {"c.xml", "B.xml", "a.xml"};
  for (const char* f : names) {
    ASSERT_TRUE(engine::WriteFileAtomic(dir / f, "x"));
    ::usleep(20000);
  }
  // Made last and named like the files, to show that folders are left out.
  ASSERT_TRUE(engine::MakeFolders(dir / "folder.xml"));
  std::vector<std::string> order;
  for (const engine::FileEntry& e : engine::ListFilesByAge(dir.Path())) order.push_back(e.name);
  EXPECT_EQ(order, (std::vector<std::string>{"c.xml", "B.xml", "a.xml"}));
  EXPECT_TRUE(engine::ListFilesByAge(dir / "missing").empty());
}

TEST(ListFilesByAge, EqualTimesGoByName) {
  TempFolder dir;
  struct statx sx {};
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "probe", ""));
  ASSERT_EQ(::statx(AT_FDCWD, (dir / "probe").c_str(), 0, STATX_BTIME, &sx), 0);
  // The mask tells which fields the file system filled in. Without birth times the order rests on
  // modification times, and those can be made equal with utimensat below.
  if (sx.stx_mask & STATX_BTIME) GTEST_SKIP() << "birth times are kept here and cannot be set";
  ASSERT_TRUE(engine::DeleteFile(dir / "probe"));
  const struct timespec same[2] = {{1000, 0}, {1000, 0}};
  // Created out of name order, so the expected a, b, c cannot come from the order of creation.
  for (const char* f : {"b", "c", "a"}) {
    ASSERT_TRUE(engine::WriteFileAtomic(dir / f, ""));
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / f).c_str(), same, 0), 0);
  }
  std::vector<std::string> order;
  for (const engine::FileEntry& e : engine::ListFilesByAge(dir.Path())) order.push_back(e.name);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(FailNextWriteAfter, WritesBeforeGoThroughFirst) {
  TempFolder dir;
  // Lets one write pass and then fails the next before its first byte: first succeeds, second
  // fails, and third succeeds because the hook is used up.
  engine::FailNextWriteAfter(0, 1);
  EXPECT_TRUE(engine::WriteFileAtomic(dir / "first", "one"));
  EXPECT_FALSE(engine::WriteFileAtomic(dir / "second", "two"));
  EXPECT_TRUE(engine::WriteFileAtomic(dir / "third", "three"));
  EXPECT_FALSE(engine::FileExists(dir / "second"));
}
