#pragma once
// A fresh folder under the system's temporary folder (an unpredictable name, made with mkdtemp),
// removed with everything in it when the object goes. The one temporary folder of the tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/Files.h"

namespace testsupport {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "blast-test-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data()))
      path_ = made;
    else
      ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder, without a final "/".
  const std::string& Path() const { return path_; }
  // The folder with a final "/", for joining names to.
  std::string Dir() const { return path_ + "/"; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  operator std::filesystem::path() const { return path_; }

  // Writes a file (folders on the way are made) and gives its path; a failed write fails the test.
  std::string Write(const std::string& name, const std::string& text) const {
    std::string path = *this / name;
    if (!engine::WriteFileAtomic(path, text)) ADD_FAILURE() << "cannot write " << path;
    return path;
  }

 private:
  std::string path_;
};

}  // namespace testsupport
