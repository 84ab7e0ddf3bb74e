#pragma once
// The map editor mode: one own map of MyMaps edited on a stage of its own. Opening loads the
// editor's tiles, pictures and menu art, then the fonts, then builds the stage; the map is read
// into the shared cell store, drawn and saved at once; it is saved again when the editor closes.
#include <memory>
#include <string>

#include "editor/Edik.h"
#include "editor/EditorActions.h"
#include "editor/EditorLoader.h"
#include "editor/EditorMapSettings.h"
#include "engine/Display.h"
#include "world/Bit.h"

namespace editor {

class Editor {
 public:
  static inline std::unique_ptr<EditorActions> EActions;
  static inline std::unique_ptr<Edik> EDO;
  static inline std::unique_ptr<EditorLoader> el;
  static inline std::shared_ptr<engine::Stage> st;
  static inline double fScale = 3;  // whole, 1 to 8; kept for the whole run
  static inline bool newMap = false;
  static inline std::unique_ptr<EditorMapSettings> mapSettings;
  static inline std::string mapName = "newmap";  // kept after closing
  static inline world::BitPtr bit;               // the brush; none = the eraser

  // Opens the editor on own map number `map` of the season "MyMaps", or on the map `name`
  // (a new one unless its file exists; the name wins over the number). The load overlay is up.
  static void RunEditor(int map = -1, const std::string& name = "");
  static void OnLoad();
  static void OnFontLoad();
  static void OnStReady();
  // Writes the map; false when it could not be written (the old file is then whole).
  static bool SaveMap();
  static void ResetMap();
  // The brush or the eraser at a screen point.
  static void MapClick(int mx, int my);
  // Saves and closes; the caller starts the next mode.
  static void CleanAndClose();

  // The editor is open for editing (its stage is built and the map read).
  static bool IsOpen();
  // The editor is loading or open.
  static bool IsRunning();
  // The window closes: the open map and the profile are saved.
  static void SaveOnQuit();

  // The cell under a screen point at the current view.
  static void CellAt(int mx, int my, int& x, int& y);

  // Closed, with every field at its start value (tests).
  static void Reset();
};

}  // namespace editor
