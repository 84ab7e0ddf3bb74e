#pragma once
// "menu.minigames": the three minigames as cards, each with a play button that starts its game
// inside the menu stage. Built in two steps: the screen with the back button and the load
// overlay, then the cards when the card movie has been converted.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "menu/GUIScreenBasic.h"

class MiniGames : public GUIScreenBasic {
 public:
  // The card and button names, in card order.
  static const std::vector<std::string>& Names();
  // Makes the game of a card name (the application sets it: the games sit beside the menu).
  static inline std::function<engine::DisplayPtr(const std::string& name)> makeGame;
  // The card movie, under the data folder (or a full path).
  static inline std::string movie = "Data/Textures/Minigames/roadminigame";

  MiniGames();
  static std::shared_ptr<MiniGames> Create();

  // The cards from the converted movie (its sheet and region list).
  void Build(engine::Picture picture, const std::string& regions);
  // A card's play button.
  static void LocalClik(const std::string& name);
  // Clears the menu root and puts the game there; the back key returns to this screen.
  static void RunGame(const std::string& name);
  void Clean() override;

  engine::TextureAtlas* Atlas() const { return atlas_.get(); }

 private:
  void Load();
  std::unique_ptr<engine::TextureAtlas> atlas_;
};
