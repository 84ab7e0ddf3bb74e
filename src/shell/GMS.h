#pragma once
// The application's global state and its switchboard: start-up in a fixed order, and every
// change between the three modes (menu, game, map editor).
#include <functional>
#include <limits>
#include <memory>
#include <string>

class GooglePlay;

class GMS {
 public:
  static constexpr int BIT_SIZE = 16;

  static inline std::string PLATFORM = "pc";  // "android" or "pc"
  static inline bool DEBUG = false;
  static inline std::string FILEPATH;  // the user folder, ending with "/"
  static inline double screenX = 0;
  static inline double screenY = 0;
  static inline double GAME_SCALE = 1;
  static inline int REAL_BIT_SIZE = 16;
  static inline double GUI_SCALE = 1;
  static inline double GAMEGUI_SCALE = std::numeric_limits<double>::quiet_NaN();
  static inline std::string GAME_MODE;  // "", "quick" or "random"
  static inline bool EDITOR = false;
  static inline std::shared_ptr<GooglePlay> GOOGLE_PLAY;
  static inline std::string VERSION_NAME = "Q.U.B.";

  // The starts of the three modes and the other services that later parts of the game
  // provide. A mode start that is not set yet ends its hand-over on an empty stage of that mode.
  static inline std::function<void(const std::string& screen)> menuStart;
  static inline std::function<void(const std::string& season, int episode)> gameStart;
  static inline std::function<void(int map, const std::string& newMapName)> editorStart;
  static inline std::function<std::shared_ptr<GooglePlay>()> makeOnlineClient;
  static inline std::function<void()> buildNumberTool;
  // Runs first when the game closes, before the last save (the entry sets it).
  static inline std::function<void()> closing;

  // Start-up; again after the full-screen setting changed.
  static void Run(const std::string& platform);
  static void RunMenu(const std::string& screen = "");
  static void RunGame(const std::string& mode, const std::string& act = "");
  static void RunEditor(int map = -1, const std::string& newMapName = "");
  // Puts the load overlay up (true) or starts taking it down (false).
  static void LoadScreen(bool add = true);
  // A hint that unreferenced memory may go now; C++ frees as it goes, so this only counts.
  static void CleanMemory();
  static inline int memoryCollections = 0;
  static void CloseGame();
  // The full reset: deletes the user folder and the sign-in tokens and closes the application
  // without saving. A folder that is refused (not the game's own) or not deleted whole leaves the
  // application running and returns false, so the menu can say so.
  static bool ResetApp();

  // The zoom factors of a layout height (exposed for the settings screens and tests).
  static double GameScaleFor(double layoutHeight, bool pcFormula);
  // The in-game interface zoom in use for a stored zoom; `stored` becomes what the profile keeps.
  static double GameGuiScaleFor(double& stored, double layoutHeight);

  static void Reset();
};
