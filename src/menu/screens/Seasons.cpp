/*
 * Shows the seasons as cover cards and starts a game on a chosen episode. Create makes the screen
 * with the overlay up and Load asks for the cover movie; its answer goes to Build, which makes the
 * atlas, lists the seasons and fills the carousel. A press on a card reaches OnClik with a season
 * name and opens the episode picker, whose answer comes back to the same method with an episode
 * number. The chosen season and episode travel to the game through SeasonInformer and PlayerData.
 */
#include "menu/screens/Seasons.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "menu/GUI.h"
#include "menu/GUIKeyboardInput.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/MultiSlider.h"
#include "menu/controls/SeasonCover.h"
#include "menu/popups/PopEpisodes.h"
#include "shell/GMS.h"
#include "shell/MagicMc.h"
#include "shell/PlayerData.h"
#include "shell/SeasonInformer.h"

std::shared_ptr<Seasons> Seasons::Create() {
  auto screen = std::make_shared<Seasons>();
  // Kept out of the constructor because weak_from_this works only once make_shared has finished.
  screen->Load();
  return screen;
}

Seasons::Seasons() : GUIScreenBasic(true) {
  name = "seasons";
  GMS::LoadScreen(true);
  // Refreshes the catalogue before Build lists it.
  SeasonInformer::UpdateSeasons();
  GUI::backscreen = "menu.play";
}

void Seasons::Load() {
  // A weak pointer, so a slow load does not keep a screen alive that the player has left.
  std::weak_ptr<engine::DisplayObject> self = weak_from_this();
  shell::MagicMc(movie.rfind('/', 0) == 0 ? movie : engine::AppFolder() + movie,
                 [self](shell::MagicMc::Result result) {
                   auto screen = std::dynamic_pointer_cast<Seasons>(self.lock());
                   if (!screen || !screen->GetStage()) return;  // left before the covers arrived
                   // Without covers the cards still come, on the fallback or bare.
                   if (!result.ok) engine::Trace("[COVERS NOT LOADED " + result.error + "]");
                   screen->Build(std::move(result.sheet), result.ok ? result.regionList : std::string());
                 });
}

std::vector<std::shared_ptr<iSeason>> Seasons::Listed(const std::vector<std::shared_ptr<iSeason>>& seasons,
                                                      bool editor) {
  // Null entries are dropped in editor mode too, so the sort can read `oder` from each one left.
  std::vector<std::shared_ptr<iSeason>> out;
  for (const auto& s : seasons)
    if (s && (editor || (s->epTotal > 0 && s->active && !s->closed))) out.push_back(s);
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->oder < b->oder; });
  return out;
}

std::string Seasons::CoverRegion(const engine::TextureAtlas& atlas, const std::string& season,
                                 const std::string& lang) {
  // Season "MyMaps" in language "en" gives "smallx-MyMaps_ensmall_00".
  const std::string own = "smallx-" + season + "_" + lang + "small_00";
  if (atlas.GetTexture(own)) return own;
  return atlas.GetTexture(FALLBACK) ? FALLBACK : "";
}

void Seasons::Build(engine::Picture picture, const std::string& regions) {
  engine::TexturePtr texture = engine::Texture::FromPicture(std::move(picture));
  std::string error;
  atlas_ = regions.empty() ? nullptr : engine::TextureAtlas::FromXml(texture, regions, &error);
  // Reached with no region list or with one that could not be read; only the second has an error
  // of its own to trace. The plain atlas lets the cards be built without covers.
  if (!atlas_) {
    if (!regions.empty()) engine::Trace("[COVERS NOT LOADED " + error + "]");
    atlas_ = std::make_unique<engine::TextureAtlas>(texture);
  }
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  std::vector<engine::DisplayPtr> cards;
  // The screen owns the slider and the slider its cards, so a shared pointer in their click
  // handler would form a ring and the screen would never be freed.
  std::weak_ptr<engine::DisplayObject> self = weak_from_this();
  auto click = [self](const std::string& season) {
    if (auto screen = std::dynamic_pointer_cast<Seasons>(self.lock())) screen->OnClik(season);
  };
  for (const auto& season : Listed(SeasonInformer::seasons, GMS::EDITOR)) {
    const std::string region = CoverRegion(*atlas_, season->name, PlayerData::LANGUAGE);
    cards.push_back(
        SeasonCover::Create(region.empty() ? nullptr : atlas_->GetTexture(region), season->name, click));
  }
  slider_ = MultiSlider::Create(cards);
  slider_->name = "seasoncards";
  slider_->y = unit;
  AddChild(slider_);
  // OnClik keeps the last picked season here, so the carousel opens on it again.
  slider_->Focus(SeasonInformer::currentSeason ? SeasonInformer::currentSeason->name : "");
  // Placed from the slider's lower edge, so the slider must already have its cards and its y.
  AddChild(ButtonGUI::BackAtRight(slider_->y + slider_->Height() + unit));
  ListernerX();
  GMS::LoadScreen(false);
  // The cards came after the navigation built the focus list.
  if (GUI::KEYER) GUI::KEYER->InitScreen();
}

void Seasons::OnClik(const std::string& name, bool run) {
  if (!run) {
    if (std::shared_ptr<iSeason> season = SeasonInformer::GetSeason(name))
      SeasonInformer::currentSeason = season;
    std::weak_ptr<engine::DisplayObject> self = weak_from_this();
    // The picker's answer comes back into this method as text, episode 7 as "7", with go passed on
    // as run.
    auto picker = PopEpisodes::Create([self](int episode, bool go) {
      if (auto screen = std::dynamic_pointer_cast<Seasons>(self.lock()))
        screen->OnClik(std::to_string(episode), go);
    });
    if (StGUI::STAGE) StGUI::STAGE->AddChild(picker);
    return;
  }
  int episode = 0;
  // Reads the number digit by digit: "12" gives 1, then 12. The limit is tested before each step,
  // so the value can reach at most 1000009 and never overflows an int. An empty name stays at 0
  // and is turned down below.
  for (char c : name) {
    if (c < '0' || c > '9' || episode > 100000) return;  // no episode number
    episode = episode * 10 + (c - '0');
  }
  if (episode < 1) return;
  GMS::LoadScreen(true);
  // Must be set before RunGame, which is not given the episode itself.
  PlayerData::GAME_episode = episode;
  // May take this screen away, so no member is used from here on.
  GUI::Clean();
  GMS::RunGame("quick", "");
}

void Seasons::Clean() {
  // There is no atlas yet if the player leaves before the covers arrive.
  if (atlas_) atlas_->Dispose();
  atlas_.reset();
}
