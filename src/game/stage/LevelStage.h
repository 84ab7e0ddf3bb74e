#pragma once
// A shipped episode on the game stage as a level start shows it, without play: its content loaded,
// its atlas built, the map in the cell store, the stage started, and the cells and bodies of the
// window around the player's start drawn. For the author's tool and the tests (a screenshot of a
// level before the game mode runs it); needs an installed engine.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "game/atlas/FlashSprite.h"
#include "world/Load.h"

namespace game {

class StGame;

class LevelStage {
 public:
  struct Options {
    std::string season = "herocon";
    int episode = 1;
    int width = 1280, height = 720;
    double zoom = 3;
    bool wholeCatalogue = false;
    // The camera in world pixels; the player's start when not given.
    std::optional<double> atX, atY;
    // The hero drawn standing at the start.
    std::string hero = "solder";
  };
  explicit LevelStage(const Options& options);
  ~LevelStage();
  LevelStage(const LevelStage&) = delete;
  LevelStage& operator=(const LevelStage&) = delete;

  bool ok = false;                          // the loads finished
  std::vector<std::string> problems;        // missing content the atlas builder met
  std::string regionList;                   // the atlas as text
  std::vector<FlashSprite::Row> atlasRows;  // the atlas's shelf rows, as built
  int cells = 0, unseen = 0, bodies = 0;    // drawn in the window; cells drawn without a picture
  std::shared_ptr<engine::Stage> stage;

  // The stage drawn by the software renderer and saved as a PNG.
  bool Screenshot(const std::string& path, std::string* error);

 private:
  std::unique_ptr<world::Load> load_;
  std::shared_ptr<StGame> root_;
};

}  // namespace game
