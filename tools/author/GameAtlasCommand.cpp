// blast-author gameatlas: the game atlas of a shipped episode as a level start builds it, with the
// content it misses, and optionally the sheet and the stage around the player's start. With
// --rows yes it prints the sheet's shelf rows instead of the region list: which picture sets each
// row's height and how much of the row's band no picture covers.
#include <cstdio>
#include <string>
#include <vector>

#include "AuthorCommands.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/headless/HeadlessEngine.h"
#include "game/atlas/FlashSprite.h"
#include "game/stage/LevelStage.h"
#include "game/stage/StGame.h"

namespace author {
namespace {

void PrintRows(const std::vector<game::FlashSprite::Row>& rows) {
  long long pixels = 0, sheet = 0;
  int height = 0;
  std::printf("%4s %5s %5s %6s %9s %9s %5s  %s\n", "row", "top", "band", "count", "pixels", "unused", "fill",
              "tallest picture");
  for (size_t i = 0; i < rows.size(); ++i) {
    const game::FlashSprite::Row& r = rows[i];
    const long long band = r.pixels + r.unused;
    std::printf("%4zu %5d %5d %6d %9lld %9lld %5.2f  %s (%d high)\n", i + 1, r.top, r.band, r.count, r.pixels,
                r.unused, band ? static_cast<double>(r.pixels) / static_cast<double>(band) : 0.0,
                r.tallest.c_str(), r.height);
    pixels += r.pixels;
    sheet += band;
    height += r.band;
  }
  if (height > 0 && pixels > 0)
    std::printf("sheet %lld x %d, pictures %lld pixels, sheet over pictures %.3f\n", sheet / height, height,
                pixels, static_cast<double>(sheet) / static_cast<double>(pixels));
}

}  // namespace

int GameAtlas(const Args& args) {
  Options o = ParseOptions(args, {"season", "episode", "data", "sheet", "screenshot", "whole", "at", "rows"});
  if (!o.error.empty() || !o.positional.empty()) {
    std::fprintf(stderr,
                 "usage: blast-author gameatlas [--season S] [--episode N] [--whole yes] [--data DIR] "
                 "[--sheet out.png] [--screenshot out.png] [--at X,Y] [--rows yes]%s%s\n",
                 o.error.empty() ? "" : "\n", o.error.c_str());
    return 2;
  }
  if (const std::string* data = o.Get("data")) engine::SetAppFolder(*data);
  game::LevelStage::Options level;
  if (const std::string* s = o.Get("season")) level.season = *s;
  if (const std::string* e = o.Get("episode")) level.episode = std::atoi(e->c_str());
  level.wholeCatalogue = o.Get("whole") != nullptr;
  if (const std::string* at = o.Get("at")) {
    double x = 0, y = 0;
    if (std::sscanf(at->c_str(), "%lf,%lf", &x, &y) != 2) {
      std::fprintf(stderr, "--at takes X,Y in world pixels\n");
      return 2;
    }
    level.atX = x;
    level.atY = y;
  }
  TraceToStderr traces;
  engine::Install(engine::CreateHeadlessEngine("pc", {level.width, level.height}));
  int status = 0;
  {
    // The sheet is composed before the stage takes it over.
    game::LevelStage stage(level);
    if (!stage.ok) {
      std::fprintf(stderr, "the episode's content did not load\n");
      status = 1;
    } else {
      if (o.Get("rows"))
        PrintRows(stage.atlasRows);
      else
        std::printf("%s\n", stage.regionList.c_str());
      for (const std::string& p : stage.problems) std::fprintf(stderr, "missing: %s\n", p.c_str());
      std::string error;
      if (const std::string* sheet = o.Get("sheet")) {
        const engine::TexturePtr& texture = game::StGame::atlas->Texture();
        if (!engine::SavePng(*sheet, texture->RootPicture(), &error)) {
          std::fprintf(stderr, "%s\n", error.c_str());
          status = 1;
        }
      }
      if (const std::string* shot = o.Get("screenshot"); shot && !stage.Screenshot(*shot, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        status = 1;
      }
      if (!stage.problems.empty() && status == 0) status = 1;
    }
  }
  engine::Uninstall();
  return status;
}

}  // namespace author
