// The desktop game: SDL window, input, sound, web and keyring, the application's entry and the
// 60 Hz loop. Developer options: --platform android|pc (default pc) to try the phone layout;
// --editor NAME opens the own map NAME in the map editor after start-up; --game, --random and
// their companions play a level without the menus; --seed N seeds the run's chance (else the clock).
#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/Entry.h"
#include "engine/Chance.h"
#include "engine/Engine.h"
#include "engine/FramePacer.h"
#include "engine/WebView.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlPlatform.h"

namespace {

int Usage(const char* argv0) {
  std::fprintf(stderr,
               "usage: %s [--platform pc|android] [--editor NAME] [--seed N]\n                          %s\n",
               argv0, app::GameOptionsUsage());
  return 2;
}

engine::Size WindowSize(SDL_Window* window) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return {w, h};
}

// Sleeps until the counter reaches `deadline`, in short naps so that the wake-up is not late.
void WaitUntil(uint64_t deadline, uint64_t ticksPerSecond) {
  for (;;) {
    uint64_t now = SDL_GetPerformanceCounter();
    if (now >= deadline) return;
    uint64_t ms = (deadline - now) * 1000 / ticksPerSecond;
    SDL_Delay(ms > 1 ? static_cast<Uint32>(ms - 1) : 0);
  }
}

int Run(const std::string& platformName) {
  auto e = std::make_unique<engine::Engine>();
  auto platform = std::make_unique<engine::SdlPlatform>(platformName);
  engine::SdlPlatform* sdl = platform.get();
  engine::Size size = sdl->StageSize();
  e->stage =
      std::make_shared<engine::NativeStage>(static_cast<float>(size.width), static_cast<float>(size.height));
  e->renderer = engine::CreateSdlRenderer(sdl->Window(), size.width, size.height);
  if (!e->renderer) {
    std::fprintf(stderr, "blastmire: cannot draw on the window: %s\n", SDL_GetError());
    return 1;
  }
  e->audio = engine::CreateSdlAudio();
  e->web = engine::CreateCurlWeb();
  e->secrets = engine::CreateSecretStore();
  // Sign-in runs in the player's own browser and comes back to a listener on 127.0.0.1.
  engine::SetWebViewFactory([](engine::Rect r) { return engine::CreateBrowserSignInView(r); });
  e->input.controllersSupported = true;
  e->platform = std::move(platform);
  engine::Install(std::move(e));
  engine::Engine& engine = engine::Get();

  engine::SdlInput input;
  input.SetSizes(WindowSize(sdl->Window()), size);
  sdl->onStageSize = [&](engine::Size s) {
    engine.stage->SetStageSize(static_cast<float>(s.width), static_cast<float>(s.height));
    engine.renderer->Resize(s.width, s.height);
    input.SetSizes(WindowSize(sdl->Window()), s);
  };

  app::Start(platformName);
  sdl->Show();

  const uint64_t ticksPerSecond = SDL_GetPerformanceFrequency();
  engine::FramePacer pacer(ticksPerSecond, engine::Loop::kFrameRate, SDL_GetPerformanceCounter());
  bool running = true;
  while (running) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) {
        app::Quit();
        running = false;
      } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        sdl->WindowResized();
        // Full screen may apply after the size was first told: the mouse mapping takes the real one.
        input.SetSizes(WindowSize(sdl->Window()), sdl->StageSize());
      } else {
        input.Handle(event, engine);
      }
    }
    if (!running || sdl->ExitRequested()) break;
    engine.RunFrame();
    if (sdl->ExitRequested()) break;
    WaitUntil(pacer.NextDeadline(SDL_GetPerformanceCounter()), ticksPerSecond);
  }
  engine::Uninstall();
  return 0;
}

// SDL falls back to a driver that shows nothing when no display answers; the game would then run
// unseen until killed. Such a driver is kept only when SDL_VIDEODRIVER asks for it.
bool NoDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return false;
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string platform = "pc";
  app::GameAtStart game;
  bool gameAsked = false, editor = false;
  std::optional<uint64_t> seed;
  for (int i = 1; i < argc; ++i) {
    std::string gameError;
    if (int took = app::ParseGameOption(argc, argv, i, game, gameAsked, gameError)) {
      if (took < 0) {
        std::fprintf(stderr, "blastmire: %s\n", gameError.c_str());
        return Usage(argv[0]);
      }
      i += took - 1;
      continue;
    }
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      const std::string v = argv[++i];
      uint64_t n = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      if (v.empty() || ec != std::errc() || end != v.data() + v.size()) return Usage(argv[0]);
      seed = n;
    } else if (std::strcmp(argv[i], "--platform") == 0 && i + 1 < argc) {
      platform = argv[++i];
      if (platform != "pc" && platform != "android") return Usage(argv[0]);
    } else if (std::strcmp(argv[i], "--editor") == 0 && i + 1 < argc) {
      app::OpenEditorAtStart(argv[++i]);
      editor = true;
    } else {
      return Usage(argv[0]);
    }
  }
  {
    std::string gameError;
    if (!app::CheckGameOptions(game, gameAsked, gameError) || (gameAsked && editor)) {
      std::fprintf(
          stderr, "blastmire: %s\n",
          gameError.empty() ? "--editor and a level at start-up exclude each other" : gameError.c_str());
      return Usage(argv[0]);
    }
  }
  if (gameAsked) app::OpenGameAtStart(game);
  // On a phone the back key belongs to the game (it pauses), not to the system.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "blastmire: cannot start SDL (is there a display?): %s\n", SDL_GetError());
    return 1;
  }
  if (NoDisplay()) {
    std::fprintf(stderr,
                 "blastmire: no display was found (neither X11 nor Wayland answered); start the game in a "
                 "desktop session\n");
    SDL_Quit();
    return 1;
  }
  // Without a sound device the game runs silent.
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  int rc = 1;
  try {
    if (seed) engine::SeedRun(*seed);
    rc = Run(platform);
    if (app::ExitCode() != 0) rc = app::ExitCode();
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "blastmire: %s\n", ex.what());
    engine::Uninstall();
  }
  SDL_Quit();
  return rc;
}
