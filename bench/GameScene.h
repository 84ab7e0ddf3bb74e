#pragma once
// The frame of play that the stage and the interface benchmarks draw: a 1920 x 1080 screen at
// zoom 2, three full layers of cells and 300 running bodies, all on pictures of a test atlas.
#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Picture.h"
#include "game/stage/StGame.h"

namespace bench {

constexpr int kScreenW = 1920, kScreenH = 1080, kZoom = 2, kBodies = 300;
constexpr int kColumns = kScreenW / (16 * kZoom) + 2, kRows = kScreenH / (16 * kZoom) + 2;
inline const char* const kSceneTiles[] = {"ground-a", "house-b", "brick-c"};

struct GameScene {
  std::shared_ptr<engine::Stage> stage;
  std::shared_ptr<game::StGame> root;
  std::vector<world::MapBitPtr> cells;
  std::vector<game::BodyPtr> bodies;
};

// The scene's pictures: a background, four variants of each tile and the bodies' run frames.
inline void PlaceSceneArt(game::FlashSprite& sheet) {
  using engine::Picture;
  sheet.Place(Picture(64, 64, {20, 30, 40, 255}), "backstage");
  for (const char* t : kSceneTiles)
    for (int k = 0; k < 4; ++k)
      sheet.Place(Picture(16, 16, {100, 80, 60, 255}), std::string(t) + "_" + std::to_string(k));
  for (int f = 0; f < 8; ++f)
    sheet.Place(Picture(16, 24, {200, 50, 50, 255}), "b-human-bench_run_0" + std::to_string(f));
}

// Fills the started stage with the three layers of cells and the bodies, and moves the camera to
// the middle of the screen.
inline void FillScene(GameScene& sc) {
  for (int z : {0, 1, 3}) {
    auto bit = std::make_shared<world::Bit>();
    bit->name = kSceneTiles[z == 0 ? 0 : z == 1 ? 1 : 2];
    for (int x = 0; x < kColumns; ++x)
      for (int y = 0; y < kRows; ++y) {
        auto cell = std::make_shared<world::MapBit>();
        cell->bit = bit;
        cell->x = x;
        cell->y = y;
        cell->z = z;
        cell->mask = (x * 7 + y * 3) % 4;
        game::StGame::DrawMapBit(cell);
        sc.cells.push_back(cell);
      }
  }
  for (int i = 0; i < kBodies; ++i) {
    auto body = std::make_shared<game::Body>();
    body->sprite = "b-human-bench";
    body->frame = "run";
    body->fps = 12 + i % 5;
    body->x = (i * 37) % (kScreenW / kZoom);
    body->y = (i * 53) % (kScreenH / kZoom);
    body->frame_wide = 8;
    body->frame_hight = 12;
    body->frame_scale = i % 2 ? 1 : -1;
    game::StGame::DrawBody(body);
    sc.bodies.push_back(body);
  }
  game::StGame::FrameUpdate(kScreenW / 2.0, kScreenH / 2.0);
}

}  // namespace bench
