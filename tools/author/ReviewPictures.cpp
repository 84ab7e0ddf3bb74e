#include <cstdio>

#include "AuthorCommands.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "menu/GUI.h"

namespace author {

bool SaveReviewPicture(const char* command, const std::string& file, const engine::Picture& picture) {
  std::string error;
  if (!engine::SavePng(file, picture, &error)) {
    std::fprintf(stderr, "blast-author %s: %s: %s\n", command, file.c_str(), error.c_str());
    return false;
  }
  std::printf("%s\n", file.c_str());
  return true;
}

bool SaveMenuShot(const char* command, const std::string& file) {
  engine::Picture shot;
  if (!GUI::stage || !engine::Get().renderer->Snapshot(*GUI::stage, shot)) {
    std::fprintf(stderr, "blast-author %s: no picture for %s\n", command, file.c_str());
    return false;
  }
  return SaveReviewPicture(command, file, shot);
}

}  // namespace author
