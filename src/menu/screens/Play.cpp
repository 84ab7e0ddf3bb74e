/*
 * Lays out the play menu and lets the player change the hero team. A press on a face goes to
 * OnFace, which opens the picker; its answer comes to OnPick, which writes to the shared list
 * PlayerData::GAME_quickheroes and has the strip redrawn.
 */
#include "menu/screens/Play.h"

#include <algorithm>

#include "menu/GUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/SmallHeroIcon.h"
#include "menu/popups/PopFaces.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"

Play::Play() : GUIScreenBasic(true) {
  name = "play";
  GUI::backscreen = "menu.main";
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  Play* self = this;  // the strip and the buttons are children: they go before this screen does
  strip_ =
      ThreeSmallHeroIconsForPlayMenu::Create([self](const std::string& hero) { self->OnFace(hero); }, true);
  strip_->name = "herostrip";
  Place(strip_);
  auto team = ButtonGUI::Create("menu.team", "XXX");
  Place(team);
  auto random = ButtonGUI::Create("$randome", "", "button-ranhero_00", "OFF", 0,
                                  [self](const std::string&) { self->RandomTeam(); });
  // Scaled and added by hand instead of through Place, since it shares the team button's line.
  random->scaleX = random->scaleY = unit;
  random->x = team->x + team->Width() + unit;
  random->y = team->y;
  AddChild(random);
  for (const char* route : {"menu.seasons", "menu.generate", "menu.mapeditor", "menu.back"})
    Place(ButtonGUI::Create(route, "XXX"));
  Center();
}

void Play::OnFace(const std::string& hero) {
  Play* self = this;
  AddChild(PopFaces::Create(
      [self](const std::string& picked, const std::string& given) { self->OnPick(picked, given); }, hero));
}

void Play::OnPick(const std::string& picked, const std::string& given) {
  std::shared_ptr<HeroList> team = PlayerData::GAME_quickheroes;
  if (!team) return;
  // Only the first match is replaced: with the team a, b, c, given b and picked d, it becomes a,
  // d, c. If the team is missing or the given hero is no longer in it, nothing is changed, drawn
  // or saved.
  auto it = std::find(team->begin(), team->end(), given);
  if (it == team->end()) return;
  *it = picked;
  strip_->Redraw();
  PlayerData::Save();
}

void Play::RandomTeam() {
  strip_->Redraw(true);
}
