#include "menu/ownmaps/MapEditor.h"

#include <cmath>
#include <ctime>

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "menu/GUI.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/heroes/CardRow.h"
#include "menu/heroes/MenuAsk.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"
#include "shell/SeasonInformer.h"
#include "shell/TextUtil.h"

namespace {

// An own map's card, 71 x 106 units: the name box, then edit, play, and copy beside delete.
class OwnMapCard : public engine::Sprite {
 public:
  OwnMapCard(const std::string& map, bool playable, const std::function<void(const std::string&)>& click) {
    name = map;
    auto base = engine::Quad::Create(71, 106, 0);
    base->alpha = 0;
    AddChild(base);
    auto probe = ButtonGUI::Create("edit$" + map, "edit", "", "", 0, click);
    const float box = 106 - 3 * probe->Height() - 3;
    auto wide = engine::Quad::Create(69, box, GUI::DEFCOLOR);
    wide->x = 1;
    auto tall = engine::Quad::Create(71, box - 2, GUI::DEFCOLOR);
    tall->y = 1;
    AddChild(wide);
    AddChild(tall);
    boxes_[0] = wide.get();
    boxes_[1] = tall.get();
    auto title = engine::TextField::Create(67, box - 4, map, "pixo", 8, GUI::BACKCOLOR);
    title->name = "mapname";
    title->x = 2;
    title->y = 2;
    AddChild(title);
    float y = box + 1;
    probe->x = std::trunc((71 - probe->Width()) / 2);
    probe->y = y;
    AddChild(probe);
    y += probe->Height() + 1;
    auto play = ButtonGUI::Create("play$" + map, "menu.playit", "", "", 0, click);
    play->x = probe->x;
    play->y = y;
    // A map the season does not list as an episode cannot be played from here.
    play->enabled = playable;
    play->alpha = playable ? 1 : 0.4f;
    AddChild(play);
    y += play->Height() + 1;
    auto copy = ButtonGUI::Create("copy$" + map, "", "button-copy_00", "OFF", 0, click);
    copy->x = probe->x;
    copy->y = y;
    AddChild(copy);
    auto del = ButtonGUI::Create("delete$" + map, "", "button-close_00", "OFF", 0, click);
    del->x = copy->x + copy->Width() + 1;
    del->y = y;
    AddChild(del);
  }
  void KAsubInput(const std::string& action) {
    if (action == "enter") {
      if (auto* edit = dynamic_cast<ButtonGUI*>(GetChildByName("edit$" + name))) edit->KAinput("enter");
    } else if (action == "focus" || action == "unfocus") {
      for (engine::Quad* b : boxes_) b->color = action == "focus" ? GUI::BADCOLOR : GUI::DEFCOLOR;
    }
  }

 private:
  engine::Quad* boxes_[2] = {nullptr, nullptr};
};

// The hand-over leaves after the press that asked for it: the menu goes, then the next mode.
void HandOver(std::function<void()> start) {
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
  SeasonInformer::UpdateSeasons();
  GUI::backscreen = "menu.play";
  const float u = static_cast<float>(GMS::GUI_SCALE);
  const float sw = static_cast<float>(GMS::screenX), sh = static_cast<float>(GMS::screenY);
  auto back = ButtonGUI::Create("menu.back", "XXX");
  back->scaleX = back->scaleY = u;
  back->x = sw - back->Width() - u;
  back->y = u;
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
    cards.push_back(std::make_shared<OwnMapCard>(map.name, ownmaps::EpisodeIndex(map.name) >= 0,
                                                 [this](const std::string& command) { OnCard(command); }));
  }
  if (!cards.empty()) {
    row_ = std::make_shared<CardRow>(
        std::move(cards), u, u, sw - 2 * u,
        [](engine::DisplayObject& card, const std::string& action) {
          if (auto* c = dynamic_cast<OwnMapCard*>(&card)) c->KAsubInput(action);
        },
        false);
    row_->x = u;
    row_->y = back->y + back->Height() + u;
    AddChild(row_);
    row_->Focus(0);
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
    GUI::NavigateTo("menu.mapeditor");
  } else if (command == "delete") {
    ownmaps::Delete(*map);
    GUI::NavigateTo("menu.mapeditor");
  }
}

void MapEditor::Create() {
  ask::Name("menu.mapname", ownmaps::TimeOfDayText(std::time(nullptr)), mapnames, &NewMap,
            // The season would take such a map for its info file and never list it.
            [](const std::string& n) { return shell::ToLower(n).find("info") != std::string::npos; });
}

void MapEditor::NewMap(const std::string& mapName) {
  HandOver([mapName] { GMS::RunEditor(-1, mapName); });
}
