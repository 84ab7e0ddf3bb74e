#pragma once
// The game mode: the shell of one level. It loads what the level needs, starts the game stage,
// starts play, runs the frame (camera, rules, scrolling), keeps the cells of the visible window
// drawn, pauses, and ends the level with its statistics.
//
// A level runs through: RunGameMain (reads the files) - the picture loads - onFilesLoad (atlas,
// store, stage) - 200 ms - the stage's Start - 100 ms - RunGame (play) - frames - StopGame.
//
// What later parts of the game supply (controls, pop-up windows, sound, particles, tile
// functions) comes in through `hooks`; an unset hook does nothing and says so once.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Display.h"
#include "engine/Loop.h"
#include "game/Controller.h"
#include "game/Point.h"
#include "game/mode/Focus.h"
#include "world/Load.h"
#include "world/MapBit.h"

namespace game {

class StGame;

class AsGame {
 public:
  // The layers of the game stage, back to front.
  static constexpr int _LAYER_BACKGROUND = 0;
  static constexpr int _LAYER_BACK_BITS = 1;
  static constexpr int _LAYER_FX_BACK = 2;
  static constexpr int _LAYER_CHEK_BITS = 3;
  static constexpr int _LAYER_BODYS = 4;
  static constexpr int _LAYER_TOPBITS = 5;
  static constexpr int _LAYER_FX = 6;

  static constexpr int mapSafeZone = 2;  // cells added to the window on each side

  static inline std::unique_ptr<world::Load> load;
  static inline std::unique_ptr<Controller> controller;  // the player controls, anew each level
  static inline std::shared_ptr<engine::Stage> stage;    // the game's GPU stage, StGame its root
  static inline Rectangle RECTANGLE;                     // the visible cell window, in whole cells
  static inline std::unique_ptr<Focus> FOCUS;

  struct Hooks {
    std::function<void()> openPause;      // the pause window
    std::function<void()> closePopUp;     // the open game windows (else the controls')
    std::function<bool()> winOpen;        // whether the win window is open
    std::function<void()> afterLoadPass;  // the store's load pass has run (tests)
  };
  static inline Hooks hooks;

  // The generated level of mode "random": the profile's world, size and difficulty unless
  // these are set; a seed of its own, or the run's source.
  struct Generator {
    std::optional<std::string> world;
    std::optional<int> size, difficulty;
    std::optional<uint64_t> seed;
  };
  static inline Generator generator;

  // Every this many frames each body's position, velocity and health go to the trace (0: never).
  static inline int traceBodiesEvery = 0;

  // Loads a level of the mode in GMS::GAME_MODE: the season's episode (1-based) for "quick",
  // a generated level for "random" (season "", episode 0).
  static void RunGameMain(const std::string& season, int episode);
  static void onFilesLoad();
  static void RunGame();
  static void GameFrame();
  static void OpenFrame();
  static void DrawNewRec(double oldX, double oldY);
  static void CallRedraw(int x, int y);
  static void GroupFill();
  static void StopGame();
  static void PauseGame();

  // The frame handler on and off the loop (the pop-up windows take it off while open).
  static void AttachFrame();
  static void DetachFrame();
  static bool Running() { return frameListener_.Active(); }

  // The window's size in cells for a screen: whole cells of REAL_BIT_SIZE plus the safe zone on
  // each side, raised to even.
  static void SizeWindow(double screenW, double screenH);
  // The window placed on the camera.
  static void PlaceWindow();

  // Points the game's drawing and camera hooks at the stage and this mode.
  static void ConnectHooks();

  static void Reset();

 private:
  static inline engine::FrameHandle frameListener_;
  static inline engine::TimerHandle startTimer_;
  static inline std::shared_ptr<StGame> root_;
};

}  // namespace game
