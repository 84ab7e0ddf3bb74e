/*
 * Guards user files against loss: one function sets a damaged file's text aside under a free name,
 * the other reads a list file and tells a missing one from a broken one.
 */
#include "shell/UserFiles.h"

#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/Utf8.h"
#include "shell/TextUtil.h"

namespace shell {

std::optional<std::string> KeepBrokenCopy(const std::string& path,
                                          const std::function<std::string(std::string)>& scrub) {
  for (int n = 1; n < 100; ++n) {
    std::string copy = path + ".bad" + (n == 1 ? "" : std::to_string(n));
    if (engine::FileExists(copy)) continue;
    std::string error;
    auto text = engine::ReadFile(path, engine::kReadFileCap, &error);
    if (text && engine::WriteFileAtomic(copy, scrub ? scrub(std::move(*text)) : *text, &error)) return copy;
    // A failed read or write ends the search at once; only a name already taken moves on to the
    // next number.
    engine::Trace("[CANNOT KEEP A COPY] " + error);
    return std::nullopt;
  }
  engine::Trace("[CANNOT KEEP A COPY] too many copies of " + path);
  return std::nullopt;
}

std::optional<std::string> ReadListFile(const std::string& path, bool* broken) {
  *broken = false;
  if (!engine::FileExists(path)) return std::nullopt;
  auto text = engine::ReadFile(path, kListFileCap);
  // NUL is valid UTF-8, so it needs its own check.
  if (!text || !engine::IsValidUtf8(*text) || text->find('\0') != std::string::npos) {
    *broken = true;
    return std::nullopt;
  }
  return text;
}

}  // namespace shell
