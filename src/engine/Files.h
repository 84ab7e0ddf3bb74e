#pragma once
// Files and folders. Paths are UTF-8 strings with "/" separators.
// The application folder is read only; user files live under the documents folder.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The data tree the build produced (Data/, Maps/, Lang/, Sound/, Menu/); ends with "/".
const std::string& AppFolder();
// The XDG documents folder (XDG_DOCUMENTS_DIR from user-dirs.dirs, else $HOME/Documents); ends with "/".
const std::string& DocumentsFolder();
// The XDG desktop folder (XDG_DESKTOP_DIR, else $HOME/Desktop); ends with "/".
const std::string& DesktopFolder();
// The game's own folder in the documents folder: the profile, own maps, custom heroes ("tamsu/Blastmire/").
std::string UserFolder();
// Tests and the headless driver point these elsewhere; "" goes back to the default lookup.
void SetAppFolder(const std::string& path);
void SetDocumentsFolder(const std::string& path);
void SetDesktopFolder(const std::string& path);

// The most ReadFile takes by default; readers of small files pass a cap of their own.
inline constexpr size_t kReadFileCap = size_t{64} << 20;
// The whole of a regular file (a link is followed to one), or nothing: a folder, a FIFO, a device
// and a file of more than `maxBytes` bytes are never read. `error`, when given, says why.
std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes = kReadFileCap,
                                    std::string* error = nullptr);
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// Creates the folder and its parents.
bool MakeFolders(const std::string& path);

// Writes a temporary file beside the target, flushes it and renames it over the target,
// so a failure at any point leaves the old file whole. Creates missing parent folders. The
// temporary ("." + kSaveTemporaryPrefix + pid + random letters) is created afresh, never
// through an entry that is already there.
bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error = nullptr);
inline constexpr const char* kSaveTemporaryPrefix = ".blast-save-";
// Deletes the save temporaries in `folder` left by runs that are gone (a save killed midway);
// those of a live process are kept. Returns how many were removed.
int RemoveStaleSaveTemporaries(const std::string& folder);
bool AppendFile(const std::string& path, const std::string& data);

// Names (not paths) of the entries of a folder, sorted by byte order; empty when it cannot be read.
std::vector<std::string> ListFolder(const std::string& path);
// Regular files only (and links to them); folders only.
std::vector<std::string> ListFiles(const std::string& path);
std::vector<std::string> ListFolders(const std::string& path);

// A regular file of a folder with the moment it was made: its birth time where the file system
// keeps one, else its last modification (nanoseconds since the epoch).
struct FileEntry {
  std::string name;
  int64_t born = 0;
};
// The regular files of a folder (and links to them), oldest first; equal times by name.
std::vector<FileEntry> ListFilesByAge(const std::string& path);
// True for a regular file itself, not a link to one.
bool IsPlainFile(const std::string& path);

bool CopyFile(const std::string& from, const std::string& to, std::string* error = nullptr);
bool DeleteFile(const std::string& path);
bool DeleteTree(const std::string& path);

// A test hook: the next atomic write fails after writing this many bytes (-1 = never); with
// `writesBefore`, that many atomic writes go through first.
void FailNextWriteAfter(long bytes, int writesBefore = 0);

}  // namespace engine
