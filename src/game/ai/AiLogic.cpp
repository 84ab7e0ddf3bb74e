/*
 * Picks and runs one behaviour for a body per call. Choose scans kRows from the top and returns a
 * row number counted from 1, which AiFrame turns back into an index to run that row's handler.
 * Install makes AiFrame the behaviour hook. The trace set g_traced is the only state kept here
 * between calls: Install and Reset empty it, and Unknown fills it.
 */
#include "game/ai/AiLogic.h"

#include <iterator>
#include <set>
#include <utility>

#include "engine/Trace.h"
#include "game/ai/AiTools.h"
#include "game/ai/Animals.h"
#include "game/ai/BossDo.h"
#include "game/ai/Civilians.h"
#include "game/ai/Elevator.h"
#include "game/ai/FlyMine.h"
#include "game/ai/HitterDo.h"
#include "game/ai/HoverFriend.h"
#include "game/ai/RadioBodys.h"
#include "game/ai/Rotor.h"
#include "game/ai/Turrel.h"
#include "game/ai/UnJumpab.h"
#include "game/logic/GameHooks.h"
#include "game/logic/Mover.h"
#include "shell/Rnd.h"

namespace game {
namespace {

// The rows below "none" are reached only by bodies for which this is false, since "none" takes
// every hostile body left over.
bool Hostile(const Body& b) {
  return b.team > TEAM_NEUTRAL;
}

// Both members are plain function pointers, so a row's lambdas can capture nothing: whatever a
// behaviour remembers between frames has to live in the body.
struct Row {
  const char* name;
  bool (*when)(const Body&);
  void (*run)(const BodyPtr&);
};

// The choice, first matching row. So the goose, civilians and friendly bodies without a special
// model act as civilians, and a hostile body without a weapon or a special model stands still.
const Row kRows[] = {
    {"panic", [](const Body& b) { return b.body_in_fire > 0 && !b.fireproof; },
     [](const BodyPtr& b) { AiLogic::Panic(*b); }},
    {"Animals", [](const Body& b) { return Hostile(b) && b.model == "chiken"; },
     [](const BodyPtr& b) { Animals::Do(*b); }},
    {"BossDo", [](const Body& b) { return Hostile(b) && b.model == "boss"; },
     [](const BodyPtr& b) { BossDo{*b}; }},
    {"HitterDo", [](const Body& b) { return Hostile(b) && b.model == "hitter"; },
     [](const BodyPtr& b) { HitterDo{b}; }},
    {"Turrel", [](const Body& b) { return Hostile(b) && b.model == "turrel"; },
     [](const BodyPtr& b) { Turrel::Do(*b); }},
    {"FlyMine", [](const Body& b) { return Hostile(b) && b.model == "flymine"; },
     [](const BodyPtr& b) { FlyMine::Do(*b); }},
    {"Rotor", [](const Body& b) { return Hostile(b) && b.model == "rotor"; },
     [](const BodyPtr& b) { Rotor::Do(*b); }},
    {"HoverFriend::DoEnemy", [](const Body& b) { return Hostile(b) && b.model == "hoverbike"; },
     [](const BodyPtr& b) { HoverFriend::DoEnemy(*b); }},
    {"UnJumpab", [](const Body& b) { return Hostile(b) && b.weapon != nullptr; },
     [](const BodyPtr& b) { UnJumpab::Do(*b); }},
    {"none", [](const Body& b) { return Hostile(b); }, [](const BodyPtr&) {}},
    {"RadioBodys", [](const Body& b) { return b.team == TEAM_RADIO; },
     [](const BodyPtr& b) { RadioBodys::RadioLogic(*b); }},
    {"Elevator", [](const Body& b) { return b.model == "elevator"; }, [](const BodyPtr& b) { Elevator{b}; }},
    {"HoverFriend::Do", [](const Body& b) { return b.model == "hoverbike"; },
     [](const BodyPtr& b) { HoverFriend::Do(*b); }},
    {"Civilians", [](const Body&) { return true; }, [](const BodyPtr& b) { Civilians::Do(*b); }},
};
// Follows the table's length. A row inserted in the middle shifts the numbers Choose returns for
// the rows after it.
constexpr int kRowCount = static_cast<int>(std::size(kRows));

// Body names already traced for each kind of unknown value, this level.
std::set<std::pair<std::string, std::string>> g_traced;

}  // namespace

// Order decides between rows that both match: a hostile "turrel" with a weapon gets row 5, since
// the weapon test is only row 9. The last row accepts any body, so the result is always a valid
// row number.
int AiLogic::Choose(const Body& b) {
  for (int i = 0; i < kRowCount; ++i)
    if (kRows[i].when(b)) return i + 1;
  return kRowCount;
}

// A number outside the table, such as 0, gives an empty name and reads nothing from the table.
const char* AiLogic::RowName(int row) {
  return row >= 1 && row <= kRowCount ? kRows[row - 1].name : "";
}

void AiLogic::AiFrame(const BodyPtr& body) {
  if (!body) return;
  kRows[Choose(*body) - 1].run(body);
}

void AiLogic::Panic(Body& b) {
  if (ai::SolidCell(b.mb_left)) {
    Mover::MoveEnd(b);
    b.move_rigth = true;
  }
  if (ai::SolidCell(b.mb_right)) {
    Mover::MoveEnd(b);
    b.move_left = true;
  }
  // The coin is tossed only while no side is held, so a running body does not change its mind each
  // frame.
  if (!b.move_left && !b.move_rigth) {
    Mover::MoveEnd(b);
    if (shell::Rnd() < 0.5)
      b.move_left = true;
    else
      b.move_rigth = true;
  }
  if (b.model == "coalspider") b.jumpButtonDown = true;
}

void AiLogic::Install() {
  g_traced.clear();
  GameHooks::behaviour = [](const BodyPtr& b) { AiFrame(b); };
}

void AiLogic::Reset() {
  g_traced.clear();
}

// The key is the kind and the body's name, without the value: a second unknown "IQ" for the same
// name stays silent even if the number differs, and bodies sharing a name share one line.
void AiLogic::Unknown(const Body& b, const std::string& what, const std::string& value) {
  // The second member of emplace's result is false when the pair was already in the set.
  if (!g_traced.emplace(what, b.name).second) return;
  engine::Trace("[AI " + what + " UNKNOWN " + b.name + ": " + value + "]");
}

}  // namespace game
