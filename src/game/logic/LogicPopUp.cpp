/*
 * Shows announcement lines through the GameHooks and keeps each with a timer in one list until its
 * time is up. When the timer fires, the line leaves the list, its picture is disposed and then its
 * callback runs; clearing the list drops timers and callbacks together.
 */
#include "game/logic/LogicPopUp.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/logic/GameHooks.h"
#include "shell/Lang.h"
#include "shell/TextUtil.h"

namespace game {
namespace {

struct Line {
  int id;
  engine::TimerHandle timer;  // a line that goes ends its timer
  bool showing;
};

std::vector<Line>& Lines() {
  static std::vector<Line> lines;
  return lines;
}
int g_nextId = 1;

}  // namespace

// A whole text of 11 characters takes 300 + 1100 + 300 = 1700 ms.
double LogicPopUp::Duration(const std::string& wholeText) {
  return 300 + 100.0 * shell::Utf8Length(wholeText) + 300;
}

void LogicPopUp::AddPopUp(const std::string& text, std::function<void()> onDone, const std::string& marker) {
  for (Line& l : Lines()) {
    if (!l.showing) continue;
    l.showing = false;
    GameHooks::Call(GameHooks::hideLine, "hideLine", l.id);
    break;
  }
  const std::string whole = marker + Lang::GS(text) + marker;
  const int id = g_nextId++;
  GameHooks::Call(GameHooks::showLine, "showLine", id, whole);
  if (!engine::Installed()) {
    engine::Trace("[LINE WITHOUT CLOCK " + whole + "]");
    return;
  }
  engine::TimerHandle timer =
      engine::Get().loop.SetTimeout(Duration(whole), [id, onDone = std::move(onDone)] {
        // The line is erased first, so Pending no longer counts it when onDone runs.
        std::erase_if(Lines(), [id](const Line& l) { return l.id == id; });
        GameHooks::Call(GameHooks::disposeLine, "disposeLine", id);
        if (onDone) onDone();
      });
  Lines().push_back({id, std::move(timer), true});
}

void LogicPopUp::Cancel() {
  Lines().clear();
}

int LogicPopUp::Pending() {
  return static_cast<int>(Lines().size());
}

}  // namespace game
