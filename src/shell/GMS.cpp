#include "shell/GMS.h"

#include <cmath>
#include <exception>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "shell/CleanAllData.h"
#include "shell/ErrorCatch.h"
#include "shell/FlashLoad.h"
#include "shell/KBControl.h"
#include "shell/Lang.h"
#include "shell/Main.h"
#include "shell/MenuLook.h"
#include "shell/PlayerData.h"
#include "shell/SeasonInformer.h"

namespace {

// Until a mode's own start exists, its hand-over ends on an empty stage of that mode.
std::shared_ptr<engine::Stage> g_emptyStage;

double RoundHalfUp(double v) {
  return std::floor(v + 0.5);
}

void DropEmptyStage() {
  if (!g_emptyStage) return;
  if (Main::STAGE) Main::STAGE->RemoveGpuStage(g_emptyStage.get());
  g_emptyStage.reset();
}

void ShowEmptyStage(const std::string& mode, const std::string& arguments, bool inputOn) {
  engine::Trace("[EMPTY STAGE] " + mode + " (" + arguments + ")");
  if (Main::STAGE) {
    // Drawn in the native stage's colour, so the window keeps the menu red until the mode exists.
    g_emptyStage = engine::Stage::Create(static_cast<float>(GMS::screenX), static_cast<float>(GMS::screenY),
                                         Main::STAGE->color);
    g_emptyStage->name = mode;
    Main::STAGE->AddGpuStage(g_emptyStage);
  }
  GMS::LoadScreen(false);
  if (inputOn) KBControl::active = true;
}

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// A mode start that throws leaves the overlay up and input off beneath the error screen.
template <class Fn>
void Guarded(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    ErrorCatch(std::string("GMS error: ") + e.what());
  } catch (...) {
    ErrorCatch("GMS error: unknown error");
  }
}

void SizeDisplay() {
  engine::Platform& platform = *engine::Get().platform;
  engine::Size screen = platform.DesktopResolution();
  if (GMS::PLATFORM == "android" || PlayerData::FS == 1) {
    platform.SetFullScreen();
    GMS::screenX = screen.width;
    GMS::screenY = screen.height;
  } else {
    int w = static_cast<int>(std::floor(screen.width * 0.8));
    int h = static_cast<int>(std::floor(screen.height * 0.7));
    platform.SetWindowed(w, h);
    GMS::screenX = w;
    GMS::screenY = h;
  }
  if (GMS::DEBUG) {
    if (GMS::buildNumberTool) GMS::buildNumberTool();
    platform.SetWindowed(1280, 720);
    GMS::screenX = 1280;
    GMS::screenY = 720;
  }
  if (Main::STAGE)
    Main::STAGE->SetStageSize(static_cast<float>(GMS::screenX), static_cast<float>(GMS::screenY));
  if (engine::Get().renderer)
    engine::Get().renderer->Resize(static_cast<int>(GMS::screenX), static_cast<int>(GMS::screenY));
}

void StartUp(const std::string& platform) {
  GMS::CleanMemory();
  engine::Engine& e = engine::Get();
  GMS::PLATFORM = platform;
  if (Main::STAGE) Main::STAGE->color = shell::MenuLook::BACKCOLOR;
  e.platform->KeepAwake(true);
  GMS::DEBUG = e.platform->IsDebuggerBuild() && e.platform->OsString() == "Windows 7";
  GMS::FILEPATH = engine::UserFolder();
  // A save killed midway (a crash, a power cut) leaves its temporary behind: clear them away.
  int stale = 0;
  for (const char* sub : {"", "MyHeroes/", "MyMaps/"})
    stale += engine::RemoveStaleSaveTemporaries(GMS::FILEPATH + sub);
  if (stale > 0) engine::Trace("[STALE SAVES REMOVED " + std::to_string(stale) + "]");
  PlayerData::Load();
  KBControl::SetBasic();
  Lang::SetLang(PlayerData::LANGUAGE);
  SizeDisplay();
  if (GMS::DEBUG) engine::Trace("[ DEBUG SCALE 8 ]");
  GMS::GAME_SCALE = GMS::GameScaleFor(GMS::screenY, GMS::PLATFORM == "pc" && !GMS::DEBUG);
  GMS::REAL_BIT_SIZE = static_cast<int>(GMS::GAME_SCALE) * GMS::BIT_SIZE;
  GMS::GUI_SCALE = GMS::screenY / 160;
  GMS::GAMEGUI_SCALE = GMS::GameGuiScaleFor(PlayerData::GUI, GMS::screenY);
  SeasonInformer::ReadAllSeaonst();
  PlayerData::Save();
  engine::Trace("[DISPLAY " + std::to_string(static_cast<int>(GMS::screenX)) + "x" +
                std::to_string(static_cast<int>(GMS::screenY)) + " game zoom " +
                std::to_string(static_cast<int>(GMS::GAME_SCALE)) + " interface zoom " +
                std::to_string(static_cast<int>(GMS::GAMEGUI_SCALE)) + "]");
}

}  // namespace

double GMS::GameScaleFor(double layoutHeight, bool pcFormula) {
  double v = RoundHalfUp(std::floor(layoutHeight / (pcFormula ? 10 : 8)) / 16);
  // A window under 80 pixels would give 0 and with it zero-sized cells.
  return std::max(1.0, v);
}

double GMS::GameGuiScaleFor(double& stored, double layoutHeight) {
  // The limit applies to the zoom in use (the rounded one), so a stored 5.5 cannot slip past it.
  bool usable = !std::isnan(stored) && stored >= 1 && RoundHalfUp(stored) * 120 <= layoutHeight;
  if (!usable) stored = std::max(1.0, std::floor(layoutHeight / 120));
  return RoundHalfUp(stored);
}

void GMS::Run(const std::string& platform) {
  bool started = false;
  Guarded([&] {
    StartUp(platform);
    started = true;
  });
  if (started) RunMenu("");
}

void GMS::RunMenu(const std::string& screen) {
  KBControl::active = false;
  LoadScreen(true);
  GOOGLE_PLAY = makeOnlineClient ? makeOnlineClient() : nullptr;
  KBControl::SetBasic(false);
  DropEmptyStage();
  Guarded([&] {
    if (menuStart)
      menuStart(screen);
    else
      ShowEmptyStage("menu", Quoted(screen), true);
  });
}

void GMS::RunGame(const std::string& mode, const std::string& act) {
  shell::MenuRoute::LASTSCREEN = shell::MenuRoute::screen;
  KBControl::active = false;
  LoadScreen(true);
  KBControl::SetBasic(true);
  GOOGLE_PLAY = nullptr;
  GAME_MODE = mode;
  if (act == "nextlevel") PlayerData::GAME_episode += 1;
  DropEmptyStage();

  std::string season;
  int episode = 0;
  if (mode == "quick") {
    if (!SeasonInformer::currentSeason) {
      ErrorCatch("GMS error: no season to play");
      return;
    }
    season = SeasonInformer::currentSeason->name;
    episode = PlayerData::GAME_episode;
    engine::Trace("[QUICK GAME RUN] [" + season + " ep:" + std::to_string(episode) + "]");
  } else if (mode != "random") {
    ErrorCatch("GMS error: no game mode \"" + mode + "\"");
    return;
  }
  Guarded([&] {
    // The game's start calls Stereo::InitGameSound, and each game frame Stereo::SoundFrame first.
    if (gameStart)
      gameStart(season, episode);
    else
      ShowEmptyStage("game", Quoted(season) + ", " + std::to_string(episode), true);
  });
}

void GMS::RunEditor(int map, const std::string& newMapName) {
  KBControl::active = false;
  LoadScreen(true);
  DropEmptyStage();
  Guarded([&] {
    if (editorStart)
      editorStart(map, newMapName);
    else
      ShowEmptyStage("editor", std::to_string(map) + ", " + Quoted(newMapName), false);
  });
}

void GMS::LoadScreen(bool add) {
  std::shared_ptr<engine::NativeStage> stage = Main::STAGE;
  if (!stage) return;
  auto* overlay = dynamic_cast<FlashLoad*>(stage->GetChildByName(FlashLoad::NAME));
  if (add) {
    if (overlay)
      overlay->KeepOpen();  // one on its way out stays for the next mode
    else
      stage->AddChild(std::make_shared<FlashLoad>());
  } else if (overlay) {
    overlay->CloseScreen();
    CleanMemory();
  }
}

void GMS::CleanMemory() {
  ++memoryCollections;
}

void GMS::CloseGame() {
  if (closing) closing();
  PlayerData::Save();
  engine::Get().platform->Exit();
}

bool GMS::ResetApp() {
  if (!CleanAllData().done) return false;
  // The tokens live outside the user folder: a reset must not leave the old account signed in.
  PlayerData::ForgetStoredTokens();
  // Nothing may write the user folder again before the application is gone.
  PlayerData::frozen = true;
  engine::Get().platform->Exit();
  return true;
}

void GMS::Reset() {
  PLATFORM = "pc";
  DEBUG = false;
  FILEPATH.clear();
  screenX = screenY = 0;
  GAME_SCALE = 1;
  REAL_BIT_SIZE = BIT_SIZE;
  GUI_SCALE = 1;
  GAMEGUI_SCALE = std::numeric_limits<double>::quiet_NaN();
  GAME_MODE.clear();
  EDITOR = false;
  GOOGLE_PLAY.reset();
  VERSION_NAME = "Q.U.B.";
  menuStart = nullptr;
  gameStart = nullptr;
  editorStart = nullptr;
  makeOnlineClient = nullptr;
  buildNumberTool = nullptr;
  memoryCollections = 0;
  g_emptyStage.reset();
}
