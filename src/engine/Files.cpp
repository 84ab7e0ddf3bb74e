/*
 * Locates the program's folders and reads, saves, lists and deletes files. Each folder getter
 * works out its path on first use and keeps it in a global until a setter changes it; those
 * globals have no lock. Failures come back as false, an empty result or an error text. Saves go
 * through WriteFileAtomic, whose temporary names carry the process id that
 * RemoveStaleSaveTemporaries later reads back to tell abandoned files from ones in use.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string g_app, g_docs, g_desktop;
// Negative means no failure is armed; otherwise the byte count at which a coming save stops.
// WriteFileAtomic uses up g_failSkip first, then disarms this itself.
long g_failAfter = -1;
int g_failSkip = 0;

std::string WithSlash(std::string p) {
  if (!p.empty() && p.back() != '/') p += '/';
  return p;
}

std::string Home() {
  const char* h = std::getenv("HOME");
  return h && *h ? h : "/tmp";
}

// Reads XDG_<NAME>_DIR from the environment or from $XDG_CONFIG_HOME/user-dirs.dirs.
std::string XdgUserDir(const char* name, const char* fallback) {
  std::string key = std::string("XDG_") + name + "_DIR";
  if (const char* v = std::getenv(key.c_str()); v && *v) return v;
  const char* cfg = std::getenv("XDG_CONFIG_HOME");
  std::string conf = (cfg && *cfg ? std::string(cfg) : Home() + "/.config") + "/user-dirs.dirs";
  std::ifstream in(conf);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.starts_with(key + "=")) continue;
    std::string v = line.substr(key.size() + 1);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // With HOME=/home/u, the value "$HOME/Desk" loses its quotes and becomes /home/u/Desk; 5 is
    // the length of "$HOME". A value that is still not absolute is passed over and the search goes
    // on.
    if (v.starts_with("$HOME")) v = Home() + v.substr(5);
    if (!v.empty() && v[0] == '/') return v;
  }
  return Home() + "/" + fallback;
}

std::string DefaultAppFolder() {
  if (const char* v = std::getenv("BLAST_DATA"); v && *v) return v;
  // Next to the binary first (an installed or copied build), then the build tree's data.
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path beside = exe.parent_path() / "data";
    // The folder beside the binary counts only when it holds Data, so an unrelated "data" folder
    // there does not hide the fallback.
    if (fs::is_directory(beside / "Data", ec)) return beside.string();
  }
#ifdef BLAST_DATA_DIR
  return BLAST_DATA_DIR;
#else
  return "data";
#endif
}

}  // namespace

const std::string& AppFolder() {
  // Empty stands for "not looked up yet". The caller gets a reference to the global itself, so a
  // later SetAppFolder changes what that reference shows.
  if (g_app.empty()) g_app = WithSlash(DefaultAppFolder());
  return g_app;
}
const std::string& DocumentsFolder() {
  if (g_docs.empty()) g_docs = WithSlash(XdgUserDir("DOCUMENTS", "Documents"));
  return g_docs;
}
const std::string& DesktopFolder() {
  if (g_desktop.empty()) g_desktop = WithSlash(XdgUserDir("DESKTOP", "Desktop"));
  return g_desktop;
}
std::string UserFolder() {
  return DocumentsFolder() + "tamsu/Blastmire/";
}

void SetAppFolder(const std::string& path) {
  g_app = path.empty() ? "" : WithSlash(path);
}
void SetDocumentsFolder(const std::string& path) {
  g_docs = path.empty() ? "" : WithSlash(path);
}
void SetDesktopFolder(const std::string& path) {
  g_desktop = path.empty() ? "" : WithSlash(path);
}

std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = "cannot read " + path + ": " + why;
    return std::nullopt;
  };
  // Non-blocking, so that opening a FIFO returns at once; the check below then refuses it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail("not a regular file");
  // Refuses by the reported size before any buffer of that size is allocated.
  if (static_cast<uint64_t>(st.st_size) > maxBytes)
    return fail("larger than " + std::to_string(maxBytes) + " bytes");
  std::string out;
  out.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  // A file that grows while it is read is read up to the cap and refused beyond it.
  for (;;) {
    // The reported size is only a first guess, so a full buffer grows and another read looks for
    // the end. A 10-byte file fills its 10 bytes, the buffer grows to 4096, and the next read
    // returns 0. Growth stops at maxBytes + 1: that one spare byte is what reveals a file over the
    // cap.
    if (done == out.size()) {
      if (out.size() >= maxBytes + 1) break;
      out.resize(std::min(maxBytes + 1, std::max<size_t>(out.size() * 2, 4096)));
    }
    ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::strerror(errno));
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  if (done > maxBytes) return fail("larger than " + std::to_string(maxBytes) + " bytes");
  out.resize(done);
  return out;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool MakeFolders(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories also returns false when the folder already exists, so success is judged by
  // whether the folder is there afterwards.
  return fs::is_directory(path, ec);
}

void FailNextWriteAfter(long bytes, int writesBefore) {
  g_failAfter = bytes;
  g_failSkip = bytes < 0 ? 0 : std::max(0, writesBefore);
}

bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + " " + path + ": " + std::strerror(errno);
    return false;
  };
  fs::path target(path);
  if (target.has_parent_path() && !MakeFolders(target.parent_path().string()))
    return fail("cannot create folder for");
  // A hidden name without the target's extension, so that a crash never leaves something that a
  // folder listing takes for a map or a profile. mkstemp makes it exclusively (O_EXCL) under a
  // name nobody can guess, so a link planted beside the target is never written through.
  std::string folder = target.has_parent_path() ? target.parent_path().string() + "/" : "";
  // Sharing the target's folder keeps the rename within one directory. mkostemp overwrites the X's
  // in place, so from then on tmp holds the real name that is renamed or unlinked below.
  std::string tmp = folder + kSaveTemporaryPrefix + std::to_string(::getpid()) + "-XXXXXX";
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return fail("cannot write");
  ::fchmod(fd, 0644);
  size_t limit = data.size();
  bool injected = false;
  // FailNextWriteAfter(10, 2) lets two saves through, then stops the third after 10 bytes. That
  // save fails even when its data is shorter than 10 bytes, and reports a full disk.
  if (g_failAfter >= 0 && g_failSkip > 0) {
    --g_failSkip;
  } else if (g_failAfter >= 0) {
    limit = std::min(limit, static_cast<size_t>(g_failAfter));
    injected = true;
    g_failAfter = -1;
  }
  size_t done = 0;
  while (done < limit) {
    ssize_t n = ::write(fd, data.data() + done, limit - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (injected) errno = ENOSPC;
  // The flush must succeed before the rename below, or the target's name could come to stand for
  // data that never reached the disk. After a short write it is not attempted.
  bool ok = done == data.size() && !injected && ::fsync(fd) == 0;
  // fail puts errno into its message, and close and unlink may change it, so the value is kept
  // here and restored before the call.
  int savedErrno = errno;
  ::close(fd);
  if (!ok) {
    ::unlink(tmp.c_str());
    errno = savedErrno;
    return fail("cannot write");
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    savedErrno = errno;
    ::unlink(tmp.c_str());
    errno = savedErrno;
    return fail("cannot replace");
  }
  return true;
}

int RemoveStaleSaveTemporaries(const std::string& folder) {
  int removed = 0;
  std::string prefix = kSaveTemporaryPrefix;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!name.starts_with(prefix) || it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
    // The writer's process id follows the prefix; a live process may be saving right now.
    // A name without one is not ours to judge.
    char* after = nullptr;
    // For ".blast-save-4711-aB3xYz" the parse starts behind the prefix, gives 4711 and stops at
    // the "-" that the check below requires.
    long pid = std::strtol(name.c_str() + prefix.size(), &after, 10);
    if (pid <= 0 || *after != '-') continue;
    // Signal 0 delivers nothing and only tests whether the process exists; EPERM means it exists
    // but belongs to someone else. An id since reused by another program counts as alive, so its
    // file stays for a later call.
    bool alive = pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
    if (alive) continue;
    if (fs::remove(it->path(), ec)) ++removed;
  }
  return removed;
}

bool AppendFile(const std::string& path, const std::string& data) {
  fs::path target(path);
  // The result can be ignored: without the folder the stream fails to open, and the stream's state
  // is what gets returned.
  if (target.has_parent_path()) MakeFolders(target.parent_path().string());
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << data;
  return static_cast<bool>(out);
}

namespace {
std::vector<std::string> List(const std::string& path, int kind) {  // 0 all, 1 files, 2 folders
  std::vector<std::string> out;
  std::error_code ec;
  // A folder that cannot be opened sets ec and gives an empty list; an error partway ends the loop
  // and keeps the names found so far.
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    // Files are regular files (a link counts as what it leads to): a FIFO or a device that a
    // reader would open is never listed as one.
    if (kind == 1 && !it->is_regular_file(ec)) continue;
    if (kind == 2 && !it->is_directory(ec)) continue;
    out.push_back(it->path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

std::vector<std::string> ListFolder(const std::string& path) {
  return List(path, 0);
}
std::vector<std::string> ListFiles(const std::string& path) {
  return List(path, 1);
}
std::vector<std::string> ListFolders(const std::string& path) {
  return List(path, 2);
}

std::vector<FileEntry> ListFilesByAge(const std::string& path) {
  std::vector<FileEntry> out;
  for (std::string& name : ListFiles(path)) {
    const std::string full = WithSlash(path) + name;
    struct statx sx {};
    // Stays 0 when statx fails, which sorts the file among the oldest instead of dropping it.
    int64_t born = 0;
    if (::statx(AT_FDCWD, full.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) == 0) {
      // stx_mask tells which fields were really filled in, so the birth time is used only when its
      // bit is set.
      const struct statx_timestamp& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
      born = static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    out.push_back({std::move(name), born});
  }
  // ListFiles gives byte order, so a stable sort keeps it among equal times.
  std::stable_sort(out.begin(), out.end(),
                   [](const FileEntry& a, const FileEntry& b) { return a.born < b.born; });
  return out;
}

bool IsPlainFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

bool CopyFile(const std::string& from, const std::string& to, std::string* error) {
  // The whole content passes through memory, so files above kReadFileCap are refused. The copy is
  // a new file with WriteFileAtomic's own mode, not the source's permissions.
  auto data = ReadFile(from);
  if (!data) {
    if (error) *error = "cannot read " + from;
    return false;
  }
  return WriteFileAtomic(to, *data, error);
}

bool DeleteFile(const std::string& path) {
  std::error_code ec;
  // False also when nothing was there to delete. An empty folder is removed like a file.
  return fs::remove(path, ec);
}

bool DeleteTree(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  // A missing path is no error for remove_all, so this returns true for it, unlike DeleteFile.
  return !ec;
}

}  // namespace engine
