#pragma once
// What the fuzz targets share: splitting one input into the several files a reader takes, a
// scratch folder for readers that only read from disk, and a quiet trace.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Files.h"
#include "engine/Trace.h"

namespace fuzzsupport {

// The line that separates the files of one input (the seeds and dictionaries use it too).
inline constexpr std::string_view kSeparator = "\n%%\n";

// The input cut at every separator; at most `most` sections (the last keeps any further separator).
inline std::vector<std::string> SplitInput(const uint8_t* data, size_t size, size_t most) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> sections;
  while (sections.size() + 1 < most) {
    size_t at = all.find(kSeparator);
    if (at == std::string_view::npos) break;
    sections.emplace_back(all.substr(0, at));
    all.remove_prefix(at + kSeparator.size());
  }
  sections.emplace_back(all);
  return sections;
}

inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// One folder for the whole run, in memory where the system has such a folder (the readers'
// saves flush every file), removed at a normal exit. Clear() empties it between inputs.
class Scratch {
 public:
  static Scratch& Get() {
    static Scratch scratch;
    return scratch;
  }
  // The folder, ending with "/".
  const std::string& Path() const { return path_; }
  void Clear() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
      std::filesystem::remove_all(entry.path(), ec);
  }
  // Writes a file below the folder (parents made as needed).
  void Write(const std::string& relative, const std::string& data) const {
    std::string error;
    engine::WriteFileAtomic(path_ + relative, data, &error);
  }

 private:
  Scratch() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "blast-fuzz-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) path_ = std::string(made) + "/";
  }
  ~Scratch() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::string path_;
};

// Trace lines are neither printed nor kept.
inline void QuietTrace() {
  engine::SetTraceEcho(false);
  engine::EnableTraceCapture(false);
}

}  // namespace fuzzsupport
