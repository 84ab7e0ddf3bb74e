#pragma once
// How the content loaders reach the asset-movie runtime: a loader function, the runtime's own
// by default (tests install a stub). The tile world only passes movies on.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Movie;
}

namespace world {

// A loaded asset movie or font clip.
using MovieHandle = std::shared_ptr<engine::Movie>;
// Called once per load, with the movie on success, or with the reason on failure.
using MovieDone = std::function<void(bool ok, MovieHandle movie, const std::string& error)>;
// Loads the movie at `path`: its folder and name, without the movie format's extension
// (".../Data/Textures/Models/bodymodels").
using MovieLoader = std::function<void(const std::string& path, MovieDone done)>;

// The asset-movie runtime's loader: the default of the content loaders.
void EngineMovieLoader(const std::string& path, MovieDone done);

}  // namespace world
