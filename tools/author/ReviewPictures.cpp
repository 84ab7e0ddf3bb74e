/*
 * Prepares a run of review pictures and writes the pictures out. StartReviewSheet comes first: it
 * reads the arguments, makes the output folder and points the engine at a temporary documents
 * folder, which the calling command removes at its end. SaveMenuShot then draws the menu's stage
 * as it is at that moment and passes the picture to SaveReviewPicture, which writes the PNG and
 * prints its path. Failures are reported on stderr and returned as false, so the caller decides
 * whether to go on.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "AuthorCommands.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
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
  // The stage is tested first because it is dereferenced for the snapshot; without a running menu
  // this is reported like a failed drawing.
  if (!GUI::stage || !engine::Get().renderer->Snapshot(*GUI::stage, shot)) {
    std::fprintf(stderr, "blast-author %s: no picture for %s\n", command, file.c_str());
    return false;
  }
  return SaveReviewPicture(command, file, shot);
}

bool StartReviewSheet(const char* command, const Args& args, ReviewSheetRun& run) {
  Options o = ParseOptions(args, {"data", "out"});
  if (!o.error.empty() || !o.Get("out") || !o.positional.empty()) {
    std::fprintf(stderr, "usage: blast-author %s --out DIR [--data DIR]%s%s\n", command,
                 o.error.empty() ? "" : "\n", o.error.c_str());
    return false;
  }
  // The callers put file names straight behind this, hence the slash.
  run.out = *o.Get("out") + "/";
  std::filesystem::create_directories(run.out);
  // The process number keeps two runs of the same command at one time out of each other's folder.
  run.docs = (std::filesystem::temp_directory_path() /
              ("blast-" + std::string(command) + "-" + std::to_string(::getpid())))
                 .string() +
             "/";
  engine::SetDocumentsFolder(run.docs);
  engine::SetAppFolder(o.Get("data") ? *o.Get("data") : BLAST_DATA_DIR);
  engine::SetTraceEcho(false);
  return true;
}

}  // namespace author
