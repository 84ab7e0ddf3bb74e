#pragma once
// A clean shell on the headless engine, with a temporary documents folder and application folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/headless/FakePlatform.h"
#include "engine/headless/HeadlessEngine.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"
#include "shell/Lang.h"
#include "shell/Main.h"
#include "shell/MenuLook.h"
#include "shell/PlayerData.h"
#include "shell/Rnd.h"
#include "shell/SeasonInformer.h"
#include "shell/Stereo.h"
#include "support/Scoped.h"
#include "support/TempFolder.h"

namespace shelltest {

inline void WriteText(const std::string& path, const std::string& text) {
  ASSERT_TRUE(engine::WriteFileAtomic(path, text)) << path;
}

inline std::string ReadText(const std::string& path) {
  return engine::ReadFile(path).value_or("<missing>");
}

// Every draw of Rnd() comes from this list, in turn (0.5 once it runs out), from Install() until
// the object goes.
struct ScriptedRnd {
  std::vector<double> draws;
  size_t next = 0;
  bool installed = false;
  void Install() {
    shell::SetRndSource([this] { return next < draws.size() ? draws[next++] : 0.5; });
    installed = true;
  }
  ~ScriptedRnd() {
    if (installed) shell::SetRndSource(nullptr);
  }
};

// The one reset of the shell's static state: every shell fixture starts and ends with it.
inline void ResetShell() {
  shell::SetRndSource(nullptr);
  PlayerData::clock = nullptr;
  Stereo::Reset();
  Main::Reset();
  GMS::Reset();
  PlayerData::Reset();
  KBControl::Reset();
  Lang::Reset();
  SeasonInformer::Reset();
  shell::MenuRoute::screen.clear();
  shell::MenuRoute::LASTSCREEN.clear();
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    docs = docsFolder.Dir();
    app = appFolder.Dir();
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

  testsupport::TempFolder docsFolder, appFolder;
  std::string docs, app, user;
  std::vector<std::string> lines;
};

}  // namespace shelltest
