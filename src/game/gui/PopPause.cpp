/*
 * Derives the list of command names from the kind of season and the episode, turns each name into
 * a button in the window's column, and traces the same list. The button maker and the trace helper
 * are free functions, so other windows can use them too.
 */
#include "game/gui/PopPause.h"

#include <map>

#include "engine/Trace.h"
#include "game/gui/GamePopButton.h"
#include "shell/PlayerData.h"
#include "shell/SeasonInformer.h"
#include "shell/iSeason.h"

namespace game {

engine::DisplayPtr WindowButton(const std::string& name) {
  static const std::map<std::string, std::string> keys = {{"restart", "game.rest"},
                                                          {"nextlevel", "game.next"},
                                                          {"toeditor", "menu.mapeditor"},
                                                          {"exit", "game.mmain"}};
  const auto it = keys.find(name);
  // A name without an entry serves as its own label key.
  return GamePopButton::Create(name, it == keys.end() ? name : it->second);
}

void TraceWindow(const std::string& kind, const std::vector<std::string>& buttons) {
  std::string line = "[WINDOW " + kind;
  for (const std::string& b : buttons) line += " " + b;
  engine::Trace(line + "]");
}

std::vector<std::string> PopPause::Buttons() {
  const std::shared_ptr<iSeason>& season = SeasonInformer::currentSeason;
  const std::string type = season ? season->type : "";
  const int total = season ? season->epTotal : 0;
  std::vector<std::string> out;
  if (type != iSeason::GENERATOR) out.push_back("restart");
  if (type == iSeason::MYMAP) out.push_back("toeditor");
  // The generator offers a next level without looking at the episode count; a season needs
  // episodes left, so with a total of 10 it is offered in episode 9 but not in 10.
  if (type == iSeason::GENERATOR || (type == iSeason::SEASON && total > PlayerData::GAME_episode))
    out.push_back("nextlevel");
  out.push_back("exit");
  return out;
}

void PopPause::Build() {
  const std::vector<std::string> buttons = Buttons();
  for (const std::string& b : buttons) Place(WindowButton(b));
  // Comes after the last Place, since it measures the column's full height.
  Center();
  TraceWindow("pause", buttons);
}

}  // namespace game
