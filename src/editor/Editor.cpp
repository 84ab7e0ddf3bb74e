/*
 * Takes the editor from opening to closing through a chain of callbacks. RunEditor creates the
 * loader, which leads to OnLoad, the fonts and OnFontLoad; that puts up the stage and starts a
 * timer for Duruzidev::Run, which ends in OnStReady. Only there is the map read and g_open set, so
 * clicks and saves on quitting are ignored until then. CleanAndClose can be called at any stage of
 * the chain and takes down whatever exists.
 */
#include "editor/Editor.h"

#include <cmath>

#include "editor/Duruzidev.h"
#include "editor/Edik.h"
#include "editor/EditorActions.h"
#include "editor/EditorLoader.h"
#include "editor/EditorMapSettings.h"
#include "editor/GuiButton.h"
#include "editor/OwnMaps.h"
#include "editor/PassThrough.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "shell/GMS.h"
#include "shell/Main.h"
#include "shell/PlayerData.h"
#include "shell/SeasonInformer.h"
#include "world/Bits.h"
#include "world/FontLoader.h"
#include "world/Map.h"
#include "world/MapReader.h"
#include "world/MapSettings.h"

namespace editor {

namespace {

using world::Map;
using world::MapSettings;

// Filled from the document that OnStReady reads; SaveMap writes the text it produces.
PassThrough g_kept;
bool g_open = false;
// Copied from the loaded file's record; while it is false, SaveMap leaves the file alone.
bool g_writable = true;
engine::TimerHandle g_runTimer;

void PlaceGroundStrip(int x0, int x1) {
  world::BitPtr ground = world::Bits::Get("ground-cityground");
  // Both ends count: -5 to 25 is 31 columns of 5 rows, 155 cells.
  for (int x = x0; x <= x1; ++x)
    for (int y = 2; y <= 6; ++y) Map::SetMapBit(x, y, MapSettings::CHEK_LAYER, ground);
}

void Centre() {
  if (Editor::EDO) Editor::EDO->Focus(GMS::screenX / 2, GMS::screenY / 2);
}

}  // namespace

void Editor::RunEditor(int map, const std::string& name) {
  if (IsRunning()) {
    engine::Trace("[EDITOR ALREADY OPEN]");
    return;
  }
  EDO = std::make_unique<Edik>();
  EActions = std::make_unique<EditorActions>();
  GuiButton::onClick = [](const std::string& command) {
    if (EActions) EActions->onClick(nullptr, command);
  };
  bit = nullptr;
  // Stays true unless the number names an existing own map. A number out of range keeps the
  // current mapName, so the last map's name is opened.
  newMap = true;
  if (map >= 0) {
    std::shared_ptr<iSeason> season = SeasonInformer::GetSeason("MyMaps");
    if (season && map < static_cast<int>(season->epNames.size())) {
      mapName = season->epNames[static_cast<size_t>(map)];
      newMap = false;
    } else {
      engine::Trace("[EDITOR NO OWN MAP " + std::to_string(map) + "; opening \"" + mapName + "\"]");
    }
  }
  if (!name.empty()) {
    mapName = name;
    newMap = true;
  }
  engine::Trace("[EDITOR OPEN " + mapName + "]");
  el = std::make_unique<EditorLoader>(&Editor::OnLoad);
}

void Editor::OnLoad() {
  world::FontLoader::Load(&Editor::OnFontLoad);
}

void Editor::OnFontLoad() {
  // The editor may have been closed while the fonts were loading; the chain then ends here.
  if (!el) return;
  world::Bits::GetAllBits(el->eBits);
  world::Bits::Clean();
  st = engine::Stage::Create(static_cast<float>(GMS::screenX), static_cast<float>(GMS::screenY),
                             EditorMapSettings::DEFAULT_COLOR);
  st->name = "editor";
  st->multitouch = false;
  auto root = std::make_shared<Duruzidev>();
  // The root must exist before the timer fires, since Run hangs its layers on Duruzidev::THIS. The
  // handle is kept so that CleanAndClose can reset it.
  st->AddChild(root);
  // The root exists now: the stage is built a moment later, as the game does.
  g_runTimer = engine::Get().loop.SetTimeout(200, [] { Duruzidev::Run(); });
  if (Main::STAGE) Main::STAGE->AddGpuStage(st);
}

void Editor::OnStReady() {
  // The loader's pictures are no longer needed: Run has packed them into the atlas by now.
  if (el) el->Clean();
  MapSettings::SetLayers();
  // Saves cut off by a crash leave temporaries behind; they are never maps.
  if (engine::FolderExists(OwnMapFolder())) engine::RemoveStaleSaveTemporaries(OwnMapFolder());
  PlayerMap file = EditorLoader::GetPlayerMap(mapName);
  g_writable = file.writable;
  g_kept = {};
  world::MapReader::ReadMapData(*file.doc);
  // Set after the read, so the cells just read draw nothing through these hooks; DrawAll below
  // shows them all in one go.
  Map::screen_draw = &Duruzidev::DrawMb;
  Map::screen_delete = &Duruzidev::DeleteMb;
  Map::fx_destroy = nullptr;
  Map::fallblock = nullptr;
  MapSettings::ReadMapSettings(*file.doc);
  g_kept.Keep(*file.doc);
  MapSettings::SetLayers();
  MapSettings::GROUP_FILL = "";
  if (Duruzidev::GameLayer) Duruzidev::GameLayer->GetChildAt(MapSettings::OVERBODYLAYER)->y = 8;
  // Only a map without a file gets the ground strip: an existing map is never stamped over.
  if (newMap && !file.existed) PlaceGroundStrip(-5, 25);
  Map::FlushMap();
  Duruzidev::DrawAll();
  mapSettings = std::make_unique<EditorMapSettings>();
  g_open = true;
  // Saving first gives a new, writable map its file before the seasons are updated; EditorActions
  // looks the map up by name in "MyMaps" when it is played.
  SaveMap();
  SeasonInformer::UpdateSeasons();
  Centre();
  GMS::LoadScreen(false);
}

bool Editor::SaveMap() {
  if (!g_writable) {
    engine::Trace("[EDITOR MAP NOT SAVED " + mapName + ": it cannot be written safely]");
    return false;
  }
  if (mapSettings) MapSettings::BACKGROUND = mapSettings->background;
  return EditorLoader::SavePlayerMap(mapName, g_kept.MapText());
}

void Editor::ResetMap() {
  // Link cells are passed over; the delete is asked for the cell that holds the tile. The file
  // keeps the old map until the next SaveMap.
  for (int z : Map::Layers())
    for (const world::MapBitPtr& cell : Map::LayerCells(z))
      if (!cell->IsLink()) Map::DeleteMapBit(cell);
  PlaceGroundStrip(-5, 45);
  Map::SetMapBit(3, -2, MapSettings::CHEK_LAYER, world::Bits::Get("bodybits-apoint"));
  Map::FlushMap();
  Duruzidev::DrawAll();
  Centre();
}

void Editor::CellAt(int mx, int my, int& x, int& y) {
  const double lx = Duruzidev::GameLayer ? Duruzidev::GameLayer->x : 0;
  const double ly = Duruzidev::GameLayer ? Duruzidev::GameLayer->y : 0;
  const double size = fScale * 16;
  // floor matters left of and above the origin. At zoom 3 a cell is 48 pixels; with the layer at
  // 400, a click at 390 gives -10 / 48 and so cell -1, where a plain cast would give 0.
  x = static_cast<int>(std::floor((mx - lx) / size));
  y = static_cast<int>(std::floor((my - ly) / size));
}

void Editor::MapClick(int mx, int my) {
  if (!g_open) return;
  int x = 0, y = 0;
  CellAt(mx, my, x, y);
  if (bit) {
    // A tile that is solid, a ladder, has a hit function or is logic goes to the layer EditorSet
    // uses by default; any other is decoration and goes to the background.
    bool chek = bit->solid || bit->ladder || !bit->fn_hit.empty() || bit->logic;
    if (chek)
      Map::EditorSet(bit, x, y);
    else
      Map::EditorSet(bit, x, y, MapSettings::BACKGROUND_LAYER);
  } else {
    Map::EditorDelete(x, y);
  }
}

void Editor::CleanAndClose() {
  if (!IsRunning()) return;
  EDO.reset();
  GuiButton::onClick = nullptr;
  EActions.reset();
  GMS::LoadScreen(true);
  // Closing during loading must not save: the map has not been read yet, and its file would be
  // overwritten. The save also has to precede the reset of mapSettings and Map::Clean, which
  // discard what it writes.
  if (g_open) SaveMap();
  g_open = false;
  mapSettings.reset();
  Map::Clean();
  Map::screen_draw = nullptr;
  Map::screen_delete = nullptr;
  world::Bits::Clean();
  g_runTimer.Reset();
  Duruzidev::Clean();
  if (st) {
    if (Main::STAGE) Main::STAGE->RemoveGpuStage(st.get());
    st->Dispose();
    st.reset();
  }
  bit = nullptr;
  el.reset();
  g_kept = {};
  g_writable = true;
  GMS::CleanMemory();
  engine::Trace("[EDITOR CLOSED " + mapName + "]");
}

bool Editor::IsOpen() {
  return g_open;
}

bool Editor::IsRunning() {
  // The stage exists only from OnFontLoad on, so the loader and the actions cover the time before
  // it.
  return el != nullptr || st != nullptr || EActions != nullptr;
}

void Editor::SaveOnQuit() {
  if (!g_open) return;
  SaveMap();
  PlayerData::Save();
}

void Editor::Reset() {
  if (IsRunning()) CleanAndClose();
  // The zoom and the map name survive CleanAndClose, so they are put back here.
  fScale = 3;
  newMap = false;
  mapName = "newmap";
  bit = nullptr;
  g_open = false;
  g_writable = true;
  g_kept = {};
}

}  // namespace editor
