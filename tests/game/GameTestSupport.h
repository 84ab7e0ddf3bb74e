#pragma once
// Small helpers shared by the game tests: parsed documents from text, a temporary folder, and a
// scripted random source.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "shell/Rnd.h"

namespace game::test {

// Owns parsed documents for the length of a test.
class Docs {
 public:
  const pugi::xml_document* Add(const std::string& xml) {
    auto doc = std::make_unique<pugi::xml_document>();
    EXPECT_TRUE(doc->load_string(xml.c_str())) << xml;
    docs_.push_back(std::move(doc));
    return docs_.back().get();
  }
  std::vector<const pugi::xml_document*> List() const {
    std::vector<const pugi::xml_document*> out;
    for (const auto& d : docs_) out.push_back(d.get());
    return out;
  }

 private:
  std::vector<std::unique_ptr<pugi::xml_document>> docs_;
};

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    auto base = std::filesystem::temp_directory_path() / "blast-game-test-XXXXXX";
    std::string pattern = base.string();
    path_ = mkdtemp(pattern.data()) ? pattern + "/" : "";
    EXPECT_FALSE(path_.empty());
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Every random draw returns the next value of the list, cycling; back to random at the end.
class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {
    shell::SetRndSource([this] { return values_[next_++ % values_.size()]; });
  }
  ~ScriptedRandom() { shell::SetRndSource(nullptr); }

 private:
  std::vector<double> values_;
  size_t next_ = 0;
};

}  // namespace game::test
