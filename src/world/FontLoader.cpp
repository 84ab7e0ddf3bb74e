/*
 * Loads the font clips into the static map fontmc and reports once, either through `onload` or
 * through onError. Each completion is posted to the frame loop and checked there against a
 * generation number, which Load and Clean raise, so results of an abandoned load are dropped.
 */
#include "world/FontLoader.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "world/Load.h"

namespace world {

std::optional<std::map<std::string, MovieHandle>> FontLoader::fontmc;
std::function<void(const std::string&)> FontLoader::onError;

namespace {
// Loads started before the latest Load or Clean report into nothing.
int g_generation = 0;
}  // namespace

const std::vector<std::string>& FontLoader::Fonts() {
  static const std::vector<std::string> fonts{"gorb", "pixomamoder"};
  return fonts;
}

void FontLoader::Load(std::function<void()> onload) {
  fontmc.emplace();
  const int generation = ++g_generation;
  // Shared by all clips of this load: after the first failure the remaining completions are
  // ignored, so only one error is shown and `onload` can't run.
  auto failed = std::make_shared<bool>(false);
  auto done = std::make_shared<std::function<void()>>(std::move(onload));
  for (const std::string& name : Fonts()) {
    const std::string path = engine::AppFolder() + "Data/Font/" + name;
    auto finish = [=](bool ok, MovieHandle movie, const std::string& error) {
      // If Load ran as generation 1 and Clean raised the counter to 2, a late clip still holds 1
      // and stops here.
      if (generation != g_generation || *failed || !fontmc) return;
      if (!ok) {
        *failed = true;
        std::string text = "FontLoader 41: " + error;
        engine::Trace(text);
        if (onError) onError(text);
        return;
      }
      (*fontmc)[name] = std::move(movie);
      if (fontmc->size() == Fonts().size() && *done) (*done)();
    };
    // Posting even an immediate answer lets the loop in Load start every clip before any
    // completion is handled.
    MovieDone post = [finish](bool ok, MovieHandle movie, const std::string& error) {
      engine::Get().loop.Post([=] { finish(ok, movie, error); });
    };
    if (world::Load::movieLoader)
      world::Load::movieLoader(path, post);
    else
      post(false, nullptr, "no movie loader for " + path);
  }
}

void FontLoader::Clean() {
  ++g_generation;
  fontmc.reset();
}

void FontLoader::Reset() {
  Clean();
  onError = nullptr;
}

}  // namespace world
