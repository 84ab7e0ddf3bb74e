/*
 * Shows a row of game cards and starts the game whose button is pressed. Create makes the screen
 * with its back button and load overlay, then Load asks for the card movie. The answer reaches
 * Build, which cuts the sheet into an atlas, makes the cards and takes the overlay down. A press
 * goes through LocalClik to RunGame, which empties the menu stage and puts there whatever makeGame
 * returns.
 */
#include "menu/screens/MiniGames.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "menu/GUI.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/MultiSlider.h"
#include "shell/GMS.h"
#include "shell/MagicMc.h"

const std::vector<std::string>& MiniGames::Names() {
  static const std::vector<std::string> names = {"sdjgame", "tapz", "monk"};
  return names;
}

// Load has to wait until make_shared is done: inside the constructor weak_from_this still gives an
// empty pointer, and the movie's answer would find no screen.
std::shared_ptr<MiniGames> MiniGames::Create() {
  auto screen = std::make_shared<MiniGames>();
  screen->Load();
  return screen;
}

MiniGames::MiniGames() : GUIScreenBasic(true) {
  name = "minigames";
  GMS::LoadScreen(true);
  GUI::backscreen = "menu.main";
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  auto back = ButtonGUI::BackAtRight(0);
  back->y = static_cast<float>(GMS::screenY) - back->Height() - unit;
  AddChild(back);
}

void MiniGames::Load() {
  std::weak_ptr<engine::DisplayObject> self = weak_from_this();
  // rfind with position 0 matches only at the start, so a movie path beginning with a slash is
  // used as it stands and any other gets the app folder in front.
  shell::MagicMc(movie.rfind('/', 0) == 0 ? movie : engine::AppFolder() + movie,
                 [self](shell::MagicMc::Result result) {
                   auto screen = std::dynamic_pointer_cast<MiniGames>(self.lock());
                   if (!screen || !screen->GetStage())
                     return;  // left before the cards arrived: the sheet goes
                   if (!result.ok) engine::Trace("[MINIGAMES MOVIE NOT LOADED " + result.error + "]");
                   // A failed load still builds the cards: the empty region list leads Build to an
                   // atlas without regions.
                   screen->Build(std::move(result.sheet), result.ok ? result.regionList : std::string());
                 });
}

void MiniGames::Build(engine::Picture picture, const std::string& regions) {
  engine::TexturePtr texture = engine::Texture::FromPicture(std::move(picture));
  std::string error;
  atlas_ = regions.empty() ? nullptr : engine::TextureAtlas::FromXml(texture, regions, &error);
  // From here on atlas_ is set, so the loop below can look up pictures without a null test.
  if (!atlas_) atlas_ = std::make_unique<engine::TextureAtlas>(texture);
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  std::vector<engine::DisplayPtr> cards;
  for (const std::string& game : Names()) {
    auto card = std::make_shared<engine::Sprite>();
    card->name = game;
    // A card whose picture is missing has only its button.
    if (engine::TexturePtr art = atlas_->GetTexture("-" + game + "_00"))
      card->AddChild(engine::Image::Create(art));
    auto play = ButtonGUI::Create(game, "menu.playit", "button-regularOFF_00", "button-regularOFF_00", 0,
                                  [](const std::string& n) { LocalClik(n); });
    play->x = 1;
    // One pixel above the card's lower edge, in unscaled pixels: a 60 high card and a 12 high
    // button give 47. A card lower than its button would give a negative y, so that becomes 0.
    play->y = std::max(0.0f, card->Height() - play->Height() - 1);
    card->AddChild(play);
    card->scaleX = card->scaleY = unit;
    cards.push_back(card);
  }
  // The cards in the carousel, which opens on the first game.
  auto row = MultiSlider::Create(cards);
  row->name = "minigamecards";
  row->y = unit;
  AddChild(row);
  row->Focus("sdjgame");
  ListernerX();
  GMS::LoadScreen(false);
}

void MiniGames::LocalClik(const std::string& name) {
  RunGame(name);
}

void MiniGames::RunGame(const std::string& name) {
  GMS::LoadScreen(true);
  engine::Trace("[RUN GAME " + name + "]");
  // Everything goes, the red background too; this screen's clean-up frees the card atlas.
  StGUI::CleanScreen(true);
  GUI::backscreen = "menu.minigames";
  engine::DisplayPtr game = makeGame ? makeGame(name) : nullptr;
  // An unset makeGame and a null game both end here. The overlay was raised at the top and must
  // come down again, as no game will follow.
  if (!game) {
    engine::Trace("[RUN GAME " + name + " has no game]");
    GMS::LoadScreen(false);
    return;
  }
  if (StGUI::STAGE) StGUI::STAGE->AddChild(game);
}

// The atlas is still null when the screen is left before Build has run.
void MiniGames::Clean() {
  if (atlas_) atlas_->Dispose();
  atlas_.reset();
}
