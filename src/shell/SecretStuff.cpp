#include "shell/SecretStuff.h"

#include "engine/Files.h"
#include "engine/Strings.h"
#include "engine/Trace.h"
#include "shell/GMS.h"
#include "shell/TextUtil.h"
#include "shell/UserFiles.h"

namespace {
std::string Path() {
  return GMS::FILEPATH + "reserv.dat";
}
}  // namespace

void SecretStuff::Read() {
  writable_ = true;
  bool broken = false;
  auto text = shell::ReadListFile(Path(), &broken);
  if (text) {
    owned = engine::Split(*text, ',');
    return;
  }
  owned = {"none"};
  if (broken) {
    engine::Trace("[OWNED ITEMS UNREADABLE] reserv.dat");
    if (!shell::KeepBrokenCopy(Path())) writable_ = false;
  }
}

bool SecretStuff::Write() {
  if (!writable_ || GMS::FILEPATH.empty()) return true;
  std::string error;
  // Owning nothing is written "none", whether the list is empty or holds one empty name (what an
  // empty file reads as).
  std::string text = shell::Join(owned, ',');
  if (text.empty()) text = "none";
  // Every profile save comes here; a list that has not changed is not written again.
  if (engine::ReadFile(Path(), shell::kListFileCap) == text) return true;
  if (!engine::WriteFileAtomic(Path(), text, &error)) {
    engine::Trace("[SAVE FAILED] " + error);
    return false;
  }
  return true;
}

void SecretStuff::Reset() {
  owned = {"none"};
  writable_ = true;
}
