#pragma once
// An asset movie's frames shown on a stage as a frame clip, in one call:
//
//   auto run = shell::ShowMovieFrames(*stage, *movie, "-run_", 15);   // label "run", 15 frames a second
//
// The movie is drawn frame by frame into one sheet whose regions carry MagicMc's names (scene,
// "-" and the label, "_" and a two-digit counter: see shell/MagicMc.h). A MovieFrames keeps that
// sheet, so a movie shown often is drawn once.
#include <memory>
#include <string>

#include "engine/FrameClip.h"
#include "engine/Movie.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/TextureAtlas.h"

namespace shell {

class MovieFrames {
 public:
  // Draws every frame of every scene (the movie's playhead moves). Null, with the reason in
  // `error`, when the sheet cannot be made.
  static std::shared_ptr<MovieFrames> FromMovie(engine::Movie& movie, std::string* error = nullptr);

  const engine::TextureAtlas& Atlas() const { return *atlas_; }
  // The frames whose region names start with `regionPrefix`, in byte order of the names, as a
  // playing, looping clip added under `parent` (the stage itself when null) and to the stage's
  // animation clock. Null, and nothing added, when no region has that prefix.
  std::shared_ptr<engine::FrameClip> Show(engine::Stage& stage, const std::string& regionPrefix,
                                          double framesPerSecond, engine::Sprite* parent = nullptr) const;

 private:
  std::unique_ptr<engine::TextureAtlas> atlas_;
};

// FromMovie and Show at once, for a movie shown once. Null with `error` set when the movie cannot
// be drawn or no region has the prefix.
std::shared_ptr<engine::FrameClip> ShowMovieFrames(engine::Stage& stage, engine::Movie& movie,
                                                   const std::string& regionPrefix, double framesPerSecond,
                                                   engine::Sprite* parent = nullptr,
                                                   std::string* error = nullptr);

}  // namespace shell
