// Loading a movie on the installed engine's loop.
#include "engine/Engine.h"
#include "engine/Movie.h"
#include "engine/Trace.h"

namespace engine {

void LoadMovie(const std::string& path, MovieLoaded done) {
  if (Installed()) return LoadMovie(path, std::move(done), Get().loop);
  std::string error;
  std::shared_ptr<Movie> movie = ReadMovie(path, &error);
  if (!movie) Trace("[MOVIE NOT LOADED " + path + ": " + error + "]");
  done(movie, error);
}

}  // namespace engine
