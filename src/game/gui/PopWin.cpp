/*
 * Fills the window's column with the score text and then the buttons that the season and episode
 * allow. The button maker and the trace come from the pause window's code.
 */
#include "game/gui/PopWin.h"

#include "game/gui/GuiArt.h"
#include "game/gui/PopPause.h"
#include "game/logic/Logic.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"
#include "shell/SeasonInformer.h"
#include "shell/iSeason.h"

namespace game {

std::vector<std::string> PopWin::Buttons() {
  const std::shared_ptr<iSeason>& season = SeasonInformer::currentSeason;
  const std::string type = season ? season->type : "";
  const int total = season ? season->epTotal : 0;
  std::vector<std::string> out;
  // In a season of 5 episodes this is offered up to episode 4. Without a season the total is 0, so
  // no episode from 0 up passes.
  if (type != iSeason::GENERATOR && PlayerData::GAME_episode < total) out.push_back("nextlevel");
  out.push_back("restart");
  out.push_back("exit");
  return out;
}

void PopWin::Build() {
  const float g = static_cast<float>(MenuZoom());
  auto score = engine::TextField::Create(static_cast<float>(::GMS::screenX), 19 * g,
                                         std::to_string(Logic::SCOREREAL) + "$", "gorb", 18 * g, 0xFFFFFF);
  score->name = "score";
  score->hAlign = engine::Align::Center;
  score->touchable = false;
  // Goes through Place like the buttons, so it heads the column and counts in the height that
  // Center measures.
  Place(score);
  const std::vector<std::string> buttons = Buttons();
  for (const std::string& b : buttons) Place(WindowButton(b));
  Center();
  TraceWindow("win", buttons);
}

}  // namespace game
