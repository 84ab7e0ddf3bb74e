#include "shell/Main.h"

#include "engine/Engine.h"
#include "shell/ErrorCatch.h"
#include "shell/GMS.h"
#include "world/FontLoader.h"

void Main::Start(const std::string& platform) {
  engine::Engine& e = engine::Get();
  if (activation_.Active()) return;  // already waiting
  // A font that cannot be read stops a level's start: the player sees why.
  world::FontLoader::onError = [](const std::string& text) { ErrorCatch{text}; };
  e.stage->color = 0x000000;
  activation_ = e.loop.AddFrameListener([platform] {
    engine::Engine& en = engine::Get();
    activation_.Reset();
    STAGE = en.stage;
    // The stage draws at one layout pixel per window pixel from the top left, at 60 frames
    // a second: the engine's fixed frame, so there is nothing more to set here.
    GMS::Run(platform);
  });
}

void Main::Reset() {
  activation_.Reset();
  STAGE.reset();
}
