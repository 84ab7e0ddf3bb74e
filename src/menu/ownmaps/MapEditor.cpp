/*
 * Builds the screen of own-map cards and carries out what their buttons ask. The constructor reads
 * the map list once and gives each card a callback into OnCard, which looks the map up in that
 * list. Play, edit and a new map leave the menu through HandOver; copy and delete act on the
 * folder and then navigate to this same screen, so that a new list is read.
 */
#include "menu/ownmaps/MapEditor.h"

#include <cmath>
#include <ctime>

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "menu/GUI.h"
#include "menu/PopUpBase.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/EditorCover.h"
#include "menu/controls/MultiSlider.h"
#include "menu/popups/PopTextInput.h"
#include "menu/popups/PopUpTextSimple.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"
#include "shell/SeasonInformer.h"
#include "shell/TextUtil.h"

namespace {

// The hand-over leaves after the press that asked for it: the menu goes, then the next mode.
void HandOver(std::function<void()> start) {
  // The loading screen goes up at once, while GUI::Clean waits in the loop's queue, so the button
  // whose callback is running is not destroyed under it. Without an installed engine there is no
  // queue and both steps run directly.
  GMS::LoadScreen(true);
  auto run = [start = std::move(start)] {
    GUI::Clean();
    start();
  };
  if (engine::Installed())
    engine::Get().loop.Post(run);
  else
    run();
}

}  // namespace

MapEditor::MapEditor() : GUIScreenBasic(true) {
  name = "mapeditor";
  // Comes before the cards, since EpisodeIndex looks names up in the season lists refreshed here.
  SeasonInformer::UpdateSeasons();
  GUI::backscreen = "menu.play";
  const float u = static_cast<float>(GMS::GUI_SCALE);
  const float sw = static_cast<float>(GMS::screenX), sh = static_cast<float>(GMS::screenY);
  auto back = ButtonGUI::BackAtRight(u);
  AddChild(back);
  auto create = ButtonGUI::Create("menu.creher", "XXX", "", "", 0, [this](const std::string&) { Create(); });
  create->scaleX = create->scaleY = u;
  create->x = u;
  create->y = u;
  AddChild(create);

  maps_ = ownmaps::List();
  std::vector<engine::DisplayPtr> cards;
  for (const ownmaps::OwnMap& map : maps_) {
    mapnames.push_back(map.name);
    auto card = EditorCover::Create(map.name, [this](const std::string& command) { OnCard(command); });
    // A map the season does not list as an episode cannot be played from here.
    if (ownmaps::EpisodeIndex(map.name) < 0)
      if (auto* play = dynamic_cast<ButtonGUI*>(card->GetChildByName("play$" + map.name))) {
        play->enabled = false;
        play->alpha = 0.4f;
      }
    card->scaleX = card->scaleY = u;
    cards.push_back(card);
  }
  if (!cards.empty()) {
    row_ = MultiSlider::Create(cards);
    row_->name = "mapcards";
    row_->y = back->y + back->Height() + u;
    AddChild(row_);
    row_->Focus("");
  } else {
    create->x = std::trunc((sw - create->Width()) / 2);
    create->y = std::trunc((sh - create->Height()) / 2);
  }
  GUI::LASTSCREEN = "menu.mapeditor";
}

const ownmaps::OwnMap* MapEditor::Find(const std::string& mapName) const {
  for (const ownmaps::OwnMap& m : maps_)
    if (m.name == mapName) return &m;
  return nullptr;
}

void MapEditor::OnCard(const std::string& text) {
  // Splits at the first '$', so "edit$a$b" means the map "a$b".
  const size_t at = text.find('$');
  if (at == std::string::npos) return;
  const std::string command = text.substr(0, at), mapName = text.substr(at + 1);
  const ownmaps::OwnMap* map = Find(mapName);
  if (!map) return;
  const int index = ownmaps::EpisodeIndex(mapName);
  if (command == "play") {
    std::shared_ptr<iSeason> season = SeasonInformer::GetSeason("MyMaps");
    if (index < 0 || !season) {
      engine::Trace("[OWN MAP NOT PLAYABLE " + mapName + "]");
      return;
    }
    // The season and index are captured by value because GUI::Clean runs before this function, and
    // the screen with its maps_ may be gone by then. GAME_episode counts from 1, so index 2 is
    // stored as 3.
    HandOver([season, index] {
      SeasonInformer::currentSeason = season;
      PlayerData::GAME_season = season->name;
      PlayerData::GAME_episode = index + 1;
      GMS::RunGame("quick", "");
    });
  } else if (command == "edit") {
    // A map that is no episode is opened by its name.
    const std::string byName = index < 0 ? map->file.substr(0, map->file.rfind('.')) : "";
    HandOver([index, byName] { GMS::RunEditor(index, byName); });
  } else if (command == "copy") {
    ownmaps::Copy(*map);
    // The result of the copy is not looked at: the reopened screen lists what the folder then
    // holds. The map pointer leads into maps_, so it must not be used after this.
    GUI::NavigateTo("menu.mapeditor");
  } else if (command == "delete") {
    ownmaps::Delete(*map);
    GUI::NavigateTo("menu.mapeditor");
  }
}

void MapEditor::Create() {
  if (StGUI::STAGE)
    StGUI::STAGE->AddChild(
        PopTextInput::Create(&NewMap, mapnames, ownmaps::TimeOfDayText(std::time(nullptr)), "menu.mapname"));
}

// Static, so the name input can call it without holding a pointer to this screen.
void MapEditor::NewMap(const std::string& mapName) {
  // The season would take such a map for its info file and never list it: the player hears why.
  if (mapName.find("info") != std::string::npos) {
    engine::Trace("[OWN MAP NAME REFUSED " + mapName + "]");
    if (auto pop = GUI::CurrentPop.lock()) pop->OnClose("");
    if (StGUI::STAGE) StGUI::STAGE->AddChild(PopUpTextSimple::Create("menu.mapnoinfo"));
    return;
  }
  // The index -1 stands for no episode, as in OnCard, so the name alone identifies the map.
  HandOver([mapName] { GMS::RunEditor(-1, mapName); });
}
