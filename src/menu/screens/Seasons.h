#pragma once
// "menu.seasons": the seasons as cards in a carousel, each with its cover. Built in two steps:
// the screen with the load overlay up, then the cards once the cover movie has been converted.
// A card's "go!" opens the episode picker; an episode starts the game on it.
#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "menu/GUIScreenBasic.h"
#include "shell/iSeason.h"

class MultiSlider;

class Seasons : public GUIScreenBasic {
 public:
  // The cover movie, under the data folder (or a full path).
  static inline std::string movie = "Data/Textures/Covers/covers";
  // The cover of a season the movie has none for.
  static inline const std::string FALLBACK = "smallx-editor_rusmall_00";

  Seasons();
  static std::shared_ptr<Seasons> Create();

  // The seasons that get a card, by `oder` (equal orders keep the catalogue's order): with the
  // editor flag every season, else those with episodes that are active and not closed.
  static std::vector<std::shared_ptr<iSeason>> Listed(const std::vector<std::shared_ptr<iSeason>>& seasons,
                                                      bool editor);
  // The cover region of a season in a language, the fallback when the atlas lacks it, "" when it
  // lacks that too.
  static std::string CoverRegion(const engine::TextureAtlas& atlas, const std::string& season,
                                 const std::string& lang);

  // The cards from the converted movie (its sheet and region list; an empty list: no covers).
  void Build(engine::Picture picture, const std::string& regions);
  // A card's "go!" (the season's name) opens the episode picker; with run, the name is an
  // episode number and the game starts on it.
  void OnClik(const std::string& name, bool run = false);
  void Clean() override;

  MultiSlider* Carousel() const { return slider_.get(); }
  engine::TextureAtlas* Atlas() const { return atlas_.get(); }

 private:
  void Load();
  std::unique_ptr<engine::TextureAtlas> atlas_;
  std::shared_ptr<MultiSlider> slider_;
};
