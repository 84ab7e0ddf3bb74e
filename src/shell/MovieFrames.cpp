/*
 * Turns a movie into a texture atlas by way of MagicMc and plays chosen regions of it as a clip on
 * a stage. FromMovie does the drawing once, after which Show can be called again for other
 * prefixes. ShowMovieFrames chains the two and draws the movie anew on each call.
 */
#include "shell/MovieFrames.h"

#include "shell/MagicMc.h"

namespace shell {

std::shared_ptr<MovieFrames> MovieFrames::FromMovie(engine::Movie& movie, std::string* error) {
  MagicMc::Result drawn = MagicMc::Convert(movie);
  if (!drawn.ok) {
    if (error) *error = drawn.error;
    return nullptr;
  }
  auto atlas = engine::TextureAtlas::FromXml(engine::Texture::FromPicture(std::move(drawn.sheet)),
                                             drawn.regionList, error);
  if (!atlas) return nullptr;
  auto frames = std::make_shared<MovieFrames>();
  frames->atlas_ = std::move(atlas);
  return frames;
}

std::shared_ptr<engine::FrameClip> MovieFrames::Show(engine::Stage& stage, const std::string& regionPrefix,
                                                     double framesPerSecond, engine::Sprite* parent) const {
  // The match is by prefix: "-run" would also take in the frames of a label "runfast", while
  // "-run_" leaves them out.
  std::vector<engine::TexturePtr> textures = atlas_->GetTextures(regionPrefix);
  if (textures.empty()) return nullptr;
  auto clip = engine::FrameClip::Create(std::move(textures), framesPerSecond);
  (parent ? parent : &stage)->AddChild(clip);
  stage.juggler.AddClip(clip);
  return clip;
}

std::shared_ptr<engine::FrameClip> ShowMovieFrames(engine::Stage& stage, engine::Movie& movie,
                                                   const std::string& regionPrefix, double framesPerSecond,
                                                   engine::Sprite* parent, std::string* error) {
  auto frames = MovieFrames::FromMovie(movie, error);
  if (!frames) return nullptr;
  auto clip = frames->Show(stage, regionPrefix, framesPerSecond, parent);
  // Show has no error parameter, so the reason for its null is written here.
  if (!clip && error) *error = "no frames named " + regionPrefix + "... in " + movie.MovieName();
  return clip;
}

}  // namespace shell
