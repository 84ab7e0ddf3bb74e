#pragma once
// A clean shell on the headless engine, with a temporary documents folder and application folder.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/headless/FakePlatform.h"
#include "engine/headless/HeadlessEngine.h"
#include "menu/GUI.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"
#include "shell/Lang.h"
#include "shell/Main.h"
#include "shell/PlayerData.h"
#include "shell/Rnd.h"
#include "shell/SeasonInformer.h"

namespace shelltest {

inline std::string MakeTempFolder(const std::string& tag) {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("blast-shell-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string() + "/";
}

inline void WriteText(const std::string& path, const std::string& text) {
  ASSERT_TRUE(engine::WriteFileAtomic(path, text)) << path;
}

inline std::string ReadText(const std::string& path) {
  return engine::ReadFile(path).value_or("<missing>");
}

// Every draw of Rnd() comes from this list, in turn (0.5 once it runs out).
struct ScriptedRnd {
  std::vector<double> draws;
  size_t next = 0;
  void Install() {
    shell::SetRndSource([this] { return next < draws.size() ? draws[next++] : 0.5; });
  }
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    docs = MakeTempFolder("docs");
    app = MakeTempFolder("app");
    engine::SetDocumentsFolder(docs);
    engine::SetAppFolder(app);
    engine::Install(engine::CreateHeadlessEngine("pc", {1920, 1080}));
    ResetShell();
    user = docs + "tamsu/Blastmire/";
    lines.clear();
    engine::EnableTraceCapture(true);
  }

  void TearDown() override {
    engine::FailNextWriteAfter(-1);
    engine::EnableTraceCapture(false);
    ResetShell();
    engine::Uninstall();
    engine::SetDocumentsFolder("");
    engine::SetAppFolder("");
    std::filesystem::remove_all(docs);
    std::filesystem::remove_all(app);
  }

  static void ResetShell() {
    shell::SetRndSource(nullptr);
    PlayerData::clock = nullptr;
    Main::Reset();
    GMS::Reset();
    PlayerData::Reset();
    KBControl::Reset();
    Lang::Reset();
    SeasonInformer::Reset();
    GUI::screen.clear();
    GUI::LASTSCREEN.clear();
  }

  // The user folder as the start-up sets it, without running the start-up.
  void UseUserFolder() { GMS::FILEPATH = user; }

  engine::FakePlatform& Platform() { return engine::HeadlessPlatform(); }

  bool Traced(const std::string& line) {
    for (auto& l : Lines())
      if (l == line) return true;
    return false;
  }
  // Collects the trace since the last call into `lines`.
  const std::vector<std::string>& Lines() {
    for (auto& l : engine::TakeTraceLines()) lines.push_back(l);
    return lines;
  }

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Get().RunFrame();
  }

  std::string docs, app, user;
  std::vector<std::string> lines;
};

}  // namespace shelltest
