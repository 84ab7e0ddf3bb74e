// blast-author minigames: a review sheet of the three minigames as the game draws them, after a
// few scripted moments of play, in windows of 2.03:1 at 480, 720 and 1080 pixels high (one PNG a
// height, the games one above the other).
#include <chipmunk/chipmunk.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "AuthorCommands.h"
#include "engine/Chance.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Movie.h"
#include "engine/headless/HeadlessEngine.h"
#include "minigames/MonkGame.h"
#include "minigames/SlamDunkJuniorGame.h"
#include "minigames/TapzGame.h"
#include "shell/FontMaker.h"
#include "shell/GMS.h"
#include "shell/Main.h"
#include "shell/PlayerData.h"

namespace author {
namespace {

// A movie that can't be read, or one that yields no bitmap, leaves the font unregistered without a
// message. The fonts are dropped at the end of each height, so this has to run again for the next
// one.
void RegisterFont(const std::string& movie, const std::string& name) {
  auto clip = engine::ReadMovie(engine::AppFolder() + movie);
  if (!clip) return;
  shell::FontMaker maker(engine::MovieKey(movie), *clip);
  if (!maker.FontBitmapData) return;
  auto font = engine::BitmapFont::FromXml(engine::Texture::FromPicture(*maker.FontBitmapData), maker.FontXML);
  if (font) engine::RegisterBitmapFont(name, font);
}

void Frames(int n) {
  for (int i = 0; i < n; ++i) engine::Get().RunFrame();
}

}  // namespace

// Returns 2 for bad options, 1 if there is no renderer or a game or sheet failed, and 0 otherwise.
int Minigames(const Args& args) {
  Options o = ParseOptions(args, {"out", "data"});
  if (!o.error.empty()) {
    std::fprintf(stderr, "%s\n", o.error.c_str());
    return 2;
  }
  const std::string out = o.Get("out") ? *o.Get("out") : "/tmp/minigames-review";
  // RegisterFont joins this folder and the movie's path as plain strings, so the slash at the end
  // is needed.
  engine::SetAppFolder(o.Get("data") ? *o.Get("data") + "/" : std::string(BLAST_DATA_DIR) + "/");
  // The documents folder is pointed away from the real one, which keeps a player's own files out
  // of the pictures.
  engine::SetDocumentsFolder("/nonexistent-review-documents");
  engine::MakeFolders(out);
  int failed = 0;
  for (int h : {480, 720, 1080}) {
    // Rounded to the nearest pixel: the widths are 974, 1462 and 2192.
    const int w = static_cast<int>(std::lround(h * 2.03));
    engine::Install(engine::CreateHeadlessEngine("pc", {w, h}));
    auto renderer = engine::CreateSdlRenderer(nullptr, w, h);
    // A missing renderer ends the run at once, while a game that isn't drawn is counted and passed
    // over.
    if (!renderer) {
      std::fprintf(stderr, "no offscreen renderer\n");
      return 1;
    }
    // Seeded anew for each height, so that the games' random draws start from the same point at
    // all three sizes.
    engine::SeedRun(7);
    Main::STAGE = engine::Get().stage;
    Main::STAGE->SetStageSize(w, h);
    GMS::screenX = w;
    GMS::screenY = h;
    // Gives 4, 6 and 9 for the three heights.
    GMS::GUI_SCALE = h / 120.0;
    PlayerData::frozen = true;  // the review saves nothing
    RegisterFont("Data/Font/pixomamoder", "pixo");
    RegisterFont("Data/Font/gorb", "gorb");
    // Three rows of h with two gaps of 4 between them: the last row starts at 2 * (h + 4) and ends
    // at 3 * h + 8, which is 1448 for a height of 480.
    engine::Picture sheet(w, 3 * h + 8, {40, 36, 48, 255});
    const std::function<std::shared_ptr<minigames::MiniGame>(engine::Stage&)> games[] = {
        [](engine::Stage& s) {
          auto g = minigames::SlamDunkJuniorGame::Create();
          s.AddChild(g);
          Frames(2);
          // a goal in the streak, the next ball waiting with the arrow drawn
          g->fzx->PlaceBall(minigames::SDJfzx::backetX + 22, 30);
          g->stage_targeting = false;
          Frames(40);
          s.HandleTouch(0, engine::TouchPhase::Began, 10, 10);
          s.HandleTouch(0, engine::TouchPhase::Ended, 10, 10);
          // This second touch begins, moves and is not ended, so the drag is still held when the
          // picture is taken.
          s.HandleTouch(0, engine::TouchPhase::Began, 0.7f * GMS::screenX, 0.5f * GMS::screenY);
          s.HandleTouch(0, engine::TouchPhase::Moved, 0.85f * GMS::screenX, 0.7f * GMS::screenY);
          Frames(1);
          return g;
        },
        [](engine::Stage& s) {
          auto g = minigames::TapzGame::Create();
          s.AddChild(g);
          Frames(2);
          // Twelve zombies go from 0.3 to 0.96 of the width. Since 7 and 12 share no factor, (i *
          // 7) % 12 hits each of the 12 steps once (0, 7, 2, 9, 4, ...), so neighbours in x stand
          // far apart in y and the result needs no chance.
          for (int i = 0; i < 12; ++i)
            g->AddZombie(GMS::screenX * (0.3f + 0.06f * i),
                         g->MIN_X + g->RAND_X * ((i * 7) % 12) / 12.0f + 19 * g->SCALE);
          // One more stands at the player's own y.
          g->AddZombie(GMS::screenX * 0.6f, g->PLAYER->y);
          g->SHOOTX = true;
          Frames(3);
          return g;
        },
        [](engine::Stage& s) {
          auto g = minigames::MonkGame::Create();
          s.AddChild(g);
          Frames(2);
          g->BuildRL(1, 0);
          // Held for eight frames, let go and pressed again, so the picture shows the game two
          // frames into the second touch.
          s.HandleTouch(0, engine::TouchPhase::Began, 10, 0.9f * GMS::screenY);
          Frames(8);
          s.HandleTouch(0, engine::TouchPhase::Ended, 10, 0.9f * GMS::screenY);
          s.HandleTouch(0, engine::TouchPhase::Began, 10, 0.9f * GMS::screenY);
          Frames(2);
          return g;
        },
    };
    int row = 0;
    for (const auto& make : games) {
      // A game gets a stage of its own, which is taken off again below, so the next picture holds
      // nothing of this one.
      auto stage = engine::Stage::Create(static_cast<float>(w), static_cast<float>(h), 0);
      Main::STAGE->AddGpuStage(stage);
      auto game = make(*stage);
      engine::Picture shot;
      // Built() is asked first, so an unbuilt game isn't drawn at all. On failure its row stays in
      // the sheet's background colour, and row still moves on, so the later games keep their
      // places.
      if (!game->Built() || !renderer->Snapshot(*stage, shot)) {
        std::fprintf(stderr, "game %d at %d: not drawn\n", row, h);
        ++failed;
      } else {
        // Copies no more than the cell and no more than the picture has, whichever is smaller.
        for (int y = 0; y < shot.Height() && y < h; ++y)
          for (int x = 0; x < shot.Width() && x < w; ++x) sheet.Set(x, row * (h + 4) + y, shot.At(x, y));
      }
      game->RemoveFromParent(true);
      Main::STAGE->RemoveGpuStage(stage.get());
      ++row;
    }
    const std::string file = out + "/minigames-" + std::to_string(h) + ".png";
    std::string error;
    if (!engine::SavePng(file, sheet, &error)) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
      ++failed;
    } else {
      std::printf("%s (%d x %d a game)\n", file.c_str(), w, h);
    }
    // The renderer is held here and not by the engine, so it is released by hand, as are the fonts
    // and the stage, before the engine goes.
    engine::UnregisterBitmapFont("pixo");
    engine::UnregisterBitmapFont("gorb");
    renderer.reset();
    Main::STAGE.reset();
    engine::Uninstall();
  }
  return failed ? 1 : 0;
}

}  // namespace author
