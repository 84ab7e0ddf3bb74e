#pragma once
// "menu.mapeditor": the own maps as cards, oldest first, each with edit, play, copy and delete;
// a button makes a new map under a typed name. The menu comes back here after the editor.
#include <memory>
#include <string>
#include <vector>

#include "menu/GUIScreenBasic.h"
#include "menu/ownmaps/OwnMapList.h"

class MultiSlider;

class MapEditor : public GUIScreenBasic {
 public:
  MapEditor();

  // A card's command: "play$", "edit$", "copy$" or "delete$" and the map name.
  void OnCard(const std::string& command);
  void Create();
  // The confirmed name of a new map: the editor opens on it.
  static void NewMap(const std::string& name);

  std::vector<std::string> mapnames;
  MultiSlider* Row() const { return row_.get(); }

 private:
  const ownmaps::OwnMap* Find(const std::string& name) const;
  std::vector<ownmaps::OwnMap> maps_;
  std::shared_ptr<MultiSlider> row_;
};
