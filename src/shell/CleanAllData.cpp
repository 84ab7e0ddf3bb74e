#include "shell/CleanAllData.h"

#include <string>

#include "engine/Files.h"
#include "engine/Trace.h"
#include "shell/GMS.h"

namespace {
constexpr const char* kUserFolderTail = "tamsu/Blastmire/";
}  // namespace

CleanAllData::CleanAllData() {
  const std::string& folder = GMS::FILEPATH;
  // A recursive delete only ever runs on the game's own folder below an absolute documents folder.
  if (folder.size() <= std::string(kUserFolderTail).size() + 1 || folder.front() != '/' ||
      !folder.ends_with(kUserFolderTail) || folder.find("/../") != std::string::npos) {
    engine::Trace("[RESET REFUSED] not the game's user folder: " + folder);
    return;
  }
  done = engine::DeleteTree(folder);
  if (!done) engine::Trace("[RESET INCOMPLETE] " + folder);
}
