#pragma once
// A temporary folder for one test, removed with everything in it when the test ends.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Files.h"

namespace testsupport {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "blast-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern + "/" : "";
  }
  ~ScratchFolder() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Ends with "/".
  const std::string& Path() const { return path_; }
  std::string Write(const std::string& name, const std::string& text) const {
    engine::WriteFileAtomic(path_ + name, text);
    return path_ + name;
  }

 private:
  std::string path_;
};

}  // namespace testsupport
