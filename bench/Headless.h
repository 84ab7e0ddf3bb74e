#pragma once
// What the benchmarks that run the menu or the editor on the headless engine share: a user folder
// of their own and a plain timer.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"

namespace bench {

inline double Seconds(const std::function<void()>& fn) {
  auto t0 = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Makes a fresh user folder for the benchmark `name` under the system's temporary folder, points
// the engine's folders at it and at the shipped data, silences the trace and installs the
// headless engine. Returns the folder, for the benchmark to remove when it is done.
inline std::string InstallHeadless(const std::string& name, const std::string& platform,
                                   engine::Size window) {
  const std::string docs =
      (std::filesystem::temp_directory_path() / ("blast-bench-" + name + "-" + std::to_string(::getpid())))
          .string() +
      "/";
  std::filesystem::create_directories(docs);
  engine::SetDocumentsFolder(docs);
  engine::SetAppFolder(BLAST_DATA_DIR);
  engine::SetTraceEcho(false);
  engine::Install(engine::CreateHeadlessEngine(platform, window));
  return docs;
}

}  // namespace bench
