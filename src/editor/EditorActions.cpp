/*
 * Carries out the text commands of the editor's buttons. onClick picks the command and either acts
 * on the brush, the zoom and the map or opens and closes pop-ups, which are children of the touch
 * layer found by name. Playing and exiting go through Leave, which waits for the event loop before
 * closing the editor, because closing destroys the button and the EditorActions object still
 * handling the tap.
 */
#include "editor/EditorActions.h"

#include <algorithm>
#include <cmath>

#include "editor/BlockPalette.h"
#include "editor/Duruzidev.h"
#include "editor/Edik.h"
#include "editor/Editor.h"
#include "editor/GuiButton.h"
#include "editor/LastBits.h"
#include "editor/MapinatorMenu.h"
#include "editor/MenuScreen.h"
#include "editor/TouchLayer.h"
#include "engine/Engine.h"
#include "engine/Trace.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"
#include "shell/SeasonInformer.h"
#include "world/Bits.h"

namespace editor {

namespace {

// Commands with an argument carry it after the '#': "$setbit#wall" selects the tile "wall".
const std::string kSetBit = "$setbit#";
const std::string kGenerator = "$generator#";

template <class T>
T* Child(const std::string& name) {
  // Null covers three cases: no touch layer, no child of that name, or a child of another type.
  // Callers test for it, so a command for a closed pop-up does nothing.
  if (!Duruzidev::touch) return nullptr;
  return dynamic_cast<T*>(Duruzidev::touch->GetChildByName(name));
}

void RemoveChild(const std::string& name) {
  if (!Duruzidev::touch) return;
  if (engine::DisplayObject* o = Duruzidev::touch->GetChildByName(name)) o->RemoveFromParent(true);
}

// Only one pop-up at a time: its backdrop covers the touch layer's buttons.
void AddPopUp(engine::DisplayPtr popUp) {
  if (!Duruzidev::touch) return;
  // A request made while any of the three is open is dropped, and the new pop-up is destroyed
  // unused.
  for (const char* open : {MenuScreen::NAME, BlockPalette::NAME, MapinatorMenu::NAME})
    if (Duruzidev::touch->GetChildByName(open)) return;
  Duruzidev::touch->AddChild(std::move(popUp));
}

// Leaving runs after the tap's dispatch: the buttons, this dispatcher and the stage all go.
bool g_leaving = false;

void Leave(std::function<void()> next) {
  // A second tap before the posted step runs is ignored, so the editor closes once and the first
  // choice wins.
  if (g_leaving) return;
  g_leaving = true;
  engine::Get().loop.Post([next = std::move(next)] {
    g_leaving = false;
    // If something else has closed the editor by then, next is not run either, as another mode may
    // already have started.
    if (!Editor::IsRunning()) return;
    Editor::CleanAndClose();
    next();
  });
}

void Play() {
  std::shared_ptr<iSeason> season = SeasonInformer::GetSeason("MyMaps");
  int index = -1;
  if (season) {
    auto it = std::find(season->epNames.begin(), season->epNames.end(), Editor::mapName);
    if (it != season->epNames.end()) index = static_cast<int>(it - season->epNames.begin());
  }
  if (index < 0) {
    engine::Trace("[EDITOR CANNOT PLAY " + Editor::mapName + ": it is not among the own maps]");
    return;
  }
  // The season and index are captured now, while the lookup is fresh. Closing saves the map before
  // the game starts, and episodes count from 1, so index 2 becomes episode 3.
  Leave([season, index] {
    SeasonInformer::currentSeason = season;
    PlayerData::GAME_episode = index + 1;
    GMS::RunGame("quick", "");
  });
}

}  // namespace

EditorActions::EditorActions() {
  // A flag left from an earlier session would make Leave ignore every request in this one.
  g_leaving = false;
}

void EditorActions::onClick(const engine::Event* e, const std::string& XV) {
  std::string command = XV;
  // When the event comes from a GuiButton, its name replaces XV; with a null event, as from
  // GuiButton::onClick, XV is used.
  if (e && dynamic_cast<const GuiButton*>(e->target)) command = e->target->name;
  if (command.empty()) return;

  if (command == "openmenu") {
    AddPopUp(std::make_shared<MenuScreen>());
  } else if (command == "closemenu") {
    RemoveChild(MenuScreen::NAME);
  } else if (command == "zoomup") {
    ZoomUnZoom(1);
  } else if (command == "zoomdown") {
    ZoomUnZoom(-1);
  } else if (command == "openblocks") {
    AddPopUp(std::make_shared<BlockPalette>());
  } else if (command == "closebits") {
    if (auto* palette = Child<BlockPalette>(BlockPalette::NAME)) palette->Clean();
  } else if (command == "$bitpalette#next") {
    if (auto* palette = Child<BlockPalette>(BlockPalette::NAME)) palette->ShowFrom(true);
  } else if (command == "$bitpalette#prev") {
    if (auto* palette = Child<BlockPalette>(BlockPalette::NAME)) palette->ShowFrom(false);
  } else if (command == "removebrush") {
    Editor::bit = nullptr;
  } else if (command.starts_with(kSetBit)) {
    world::BitPtr tile = world::Bits::Get(command.substr(kSetBit.size()));
    // An unknown tile leaves the brush and the open palette as they were.
    if (!tile) {
      engine::Trace("[EDITOR NO TILE " + command.substr(kSetBit.size()) + "]");
      return;
    }
    Editor::bit = tile;
    if (auto* palette = Child<BlockPalette>(BlockPalette::NAME)) palette->Clean();
    if (Duruzidev::touch && Duruzidev::touch->lastBits) Duruzidev::touch->lastBits->UpDate(tile);
  } else if (command == "reload") {
    RemoveChild(MenuScreen::NAME);
    Editor::ResetMap();
  } else if (command == "play") {
    Play();
  } else if (command == "exit") {
    Leave([] { GMS::RunMenu(""); });
  } else if (command == "opengen") {
    AddPopUp(std::make_shared<MapinatorMenu>());
  } else if (command == "closegen") {
    RemoveChild(MapinatorMenu::NAME);
  } else if (command.starts_with(kGenerator)) {
    if (auto* dialog = Child<MapinatorMenu>(MapinatorMenu::NAME))
      dialog->SetOutside(command.substr(kGenerator.size()));
  }
}

void EditorActions::ZoomUnZoom(double add, double, double, bool) {
  engine::Sprite* layer = Duruzidev::GameLayer.get();
  if (!layer) return;
  double z = layer->scaleX + add;
  // A step beyond the limits is refused, not clamped, so the zoom keeps its value.
  if (z < minScale || z > maxScale) return;
  // Editor::CellAt computes with fScale while the picture uses the layer's scale, so both are set
  // to the same whole number. From 3 to 4 a cell grows from 48 to 64 pixels.
  Editor::fScale = std::trunc(z);
  layer->scaleX = layer->scaleY = static_cast<float>(Editor::fScale);
  // The layer's own position is passed back, so the corner of cell 0, 0 stays put on the screen
  // and the map grows or shrinks around it.
  if (Editor::EDO) Editor::EDO->Focus(layer->x, layer->y);
}

}  // namespace editor
