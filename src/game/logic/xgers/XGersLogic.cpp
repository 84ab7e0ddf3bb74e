/*
 * Turns the map's trigger scripts into Xger records and decides each frame which of them fire.
 * SetTriggers takes the map's list at the level start and AddTrigger takes a single one; both
 * build an Xger, whose constructor runs ParseT and XDoParse and then empties the script, so both
 * copy the text beforehand for the check by Problems. Frame walks the list and hands a trigger
 * whose condition holds to TriggerAction::Parse. The `listed` and `attached` flags mirror
 * membership in the list and in a trigger's actions, so a holder of an old pointer can tell that
 * it was removed.
 */
#include "game/logic/xgers/XGersLogic.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/Strings.h"
#include "engine/Trace.h"
#include "game/logic/Logic.h"
#include "game/logic/xgers/TriggerAction.h"
#include "world/Map.h"

namespace game {
namespace {

constexpr char kCR = '\r';

// Keeps empty pieces: "a  b" gives "a", "" and "b", and an empty text gives one empty piece, so
// element 0 can be read without a check. The views point into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// The text after the first blank up to the next blank.
std::string_view Field(std::string_view line) {
  const size_t b = line.find(' ');
  if (b == std::string_view::npos) return {};
  const std::string_view rest = line.substr(b + 1);
  // "count 3 x" gives "3", while two blanks after the word give an empty field.
  return rest.substr(0, rest.find(' '));
}

bool Starts(std::string_view line, std::string_view prefix) {
  return line.substr(0, prefix.size()) == prefix;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Matched as written, unlike OtherWords, which KnownAction compares in lower case.
const std::set<std::string_view>& ExactWords() {
  static const std::set<std::string_view> s{
      "score",      "popline", "popwindow",    "callid",        "firewall",  "zerogravity", "fxpartical",
      "cleanbodys", "bullet",  "bulletplayer", "particleforce", "sttrainfx", "setgravi",    "control"};
  return s;
}
const std::set<std::string_view>& OtherWords() {
  static const std::set<std::string_view> s{"killemall",      "killtime",      "removebits", "winfxwhite",
                                            "backgroundmove", "setbodysgroup", "slowspeed",  "keepball"};
  return s;
}

// The right and bottom edges are outside, so a point on the border of two adjoining zones lies in
// one of them.
bool Contains(const Rectangle& r, double x, double y) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}
bool Intersect(const Rectangle& a, const Rectangle& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Only reports: a trigger that is in the list stays there whatever the trace says.
void TraceProblem(const Xger& x, const std::string& script, bool callable) {
  const std::vector<std::string> problems = XGersLogic::Problems(script, callable);
  if (!problems.empty())
    engine::Trace("[TRIGGER IGNORED " + std::to_string(x.cellX) + "," + std::to_string(x.cellY) + ": " +
                  problems.front() + "]");
}

// A script of fewer than two lines, or with an empty first one, gives no trigger.
bool Parsed(std::string_view script) {
  const size_t cr = script.find(kCR);
  return cr != std::string_view::npos && cr > 0;
}

Xger Cells(const world::Trigger& t) {
  Xger x;
  x.cellX = t.zone.x;
  x.cellY = t.zone.y;
  return x;
}

}  // namespace

// Cells become pixels at 16 each: x 3 with width 2 covers 48 up to 80. cellX and cellY stay in
// cells for the traces.
Xger::Xger(world::Trigger& trigger) {
  zone = {trigger.zone.x * 16.0, trigger.zone.y * 16.0, trigger.zone.width * 16.0,
          trigger.zone.height * 16.0};
  cellX = trigger.zone.x;
  cellY = trigger.zone.y;
  XGersLogic::ParseT(*this, trigger.code);
  trigger.code.clear();
  trigger.code.shrink_to_fit();
}

void XGersLogic::ParseT(Xger& xger, std::string_view script) {
  if (!Parsed(script)) return;
  const std::vector<std::string_view> lines = Split(script, kCR);
  // A repeated "target", "id", "count" or "timer" line overwrites the earlier one, while "#" lines
  // add up in script order.
  for (std::string_view l : lines) {
    if (Starts(l, "target")) xger.target = std::string(Field(l));
    if (Starts(l, "id")) xger.id = engine::WrapToInt32(Field(l));
    if (Starts(l, "count")) xger.count = engine::WrapToInt32(Field(l));
    if (Starts(l, "timer")) xger.timer = engine::WrapToInt32(Field(l));
    if (!l.empty() && l[0] == '#') xger.acts.push_back(XDoParse(l.substr(1), xger));
  }
}

XDoPtr XGersLogic::XDoParse(std::string_view action, Xger& /*xger*/) {
  // `count` starts at 1, one run; the branches that set it to 0 make actions that run on every
  // firing.
  auto d = std::make_shared<XDo>();
  d->attached = true;
  const std::vector<std::string_view> p = Split(action, ' ');
  const std::string_view w = p[0];
  const std::string_view a1 = p.size() > 1 ? p[1] : std::string_view{};
  const std::string_view a2 = p.size() > 2 ? p[2] : std::string_view{};
  d->act = std::string(w);
  if (w == "score" || w == "callid" || w == "setgravi") {
    d->value = engine::WrapToInt32(a1);
  } else if (w == "popline" || w == "popwindow" || w == "cleanbodys" || w == "control") {
    d->line = std::string(a1);
  } else if (w == "firewall") {
    d->value = engine::WrapToInt32(a1);
    d->count = 0;
  } else if (w == "zerogravity" || w == "sttrainfx") {
    d->count = 0;
  } else if (w == "fxpartical") {
    d->line = "#" + std::string(a1);
    d->count = 0;
  } else if (w == "bullet" || w == "bulletplayer") {
    d->value = engine::WrapToInt32(a1);
    d->line = std::string(a2);
    d->count = 0;
  } else if (w == "particleforce") {
    d->obj = Force(engine::WrapToInt32(a1), engine::WrapToInt32(a2));
  } else {
    // A generic word is stored in lower case with its argument as both number and text: "KillTime
    // 30" gives act "killtime", value 30 and line "30".
    d->act = Lower(w);
    d->value = engine::WrapToInt32(a1);
    d->line = std::string(a1);
  }
  return d;
}

void XGersLogic::SetTriggers() {
  Reset();
  std::vector<world::Trigger> triggers;
  if (world::Map::TRIGGERS) triggers = std::move(*world::Map::TRIGGERS);
  world::Map::TRIGGERS.reset();
  // The ids some "callid" names: such a trigger needs no target of its own.
  std::set<int32_t> called;
  std::vector<std::string> scripts;
  scripts.reserve(triggers.size());
  for (world::Trigger& t : triggers) {
    // Copied before the Xger constructor empties t.code.
    scripts.push_back(t.code);
    auto x = std::make_shared<Xger>(t);
    if (!Parsed(scripts.back())) continue;
    for (const XDoPtr& a : x->acts)
      if (a->act == "callid") called.insert(a->value);
    x->listed = true;
    list.push_back(std::move(x));
  }
  // The check waits for this second loop because a "callid" may name a trigger that stands earlier
  // in the map. `i` runs over the scripts and `j` over the list, which lacks the short ones: with
  // the second of three too short, script 2 belongs to list entry 1.
  for (size_t i = 0, j = 0; i < triggers.size(); ++i) {
    if (!Parsed(scripts[i])) {
      TraceProblem(Cells(triggers[i]), scripts[i], false);
      continue;
    }
    TraceProblem(*list[j], scripts[i], called.contains(list[j]->id));
    ++j;
  }
}

XgerPtr XGersLogic::AddTrigger(world::Trigger trigger) {
  const std::string script = trigger.code;
  auto x = std::make_shared<Xger>(trigger);
  // Checked as not callable, so a missing target is traced here even if some "callid" names the
  // id.
  TraceProblem(*x, script, false);
  if (!Parsed(script)) return nullptr;
  x->listed = true;
  list.push_back(x);
  return x;
}

void XGersLogic::RemoveTrigger(const XgerPtr& xger) {
  if (!xger || !xger->listed) return;
  // The flag falls before the erase, so a pass of Frame already under way, which walks its own
  // copy, skips the trigger.
  xger->listed = false;
  std::erase(list, xger);
}

void XGersLogic::RemoveXDor(Xger& xger, const XDoPtr& action) {
  if (!action || !action->attached) return;
  action->attached = false;
  std::erase(xger.acts, action);
}

void XGersLogic::Frame() {
  const BodyPtr player = Logic::PLAYER;
  if (!player) return;
  // Actions may add or remove triggers while the pass runs, so it walks a copy; one added now is
  // first tested in the next frame.
  const std::vector<XgerPtr> pass = list;
  for (const XgerPtr& x : pass) {
    if (!x->listed) continue;
    // With timer 3 a test sets tick to 3, three frames count it down and the next one tests again,
    // so tests come every fourth frame. The wait restarts whether or not the trigger fires.
    if (x->timer != 0 && x->tick != 0) {
      --x->tick;
      continue;
    }
    if (x->timer != 0) x->tick = x->timer;
    if (x->target == "player") {
      // The player is read anew because an earlier trigger of this pass may have removed or
      // replaced him.
      if (Logic::PLAYER && Contains(x->zone, Logic::PLAYER->x, Logic::PLAYER->y))
        TriggerAction::Parse(x, Logic::PLAYER);
    } else if (x->target == "logic") {
      TriggerAction::Parse(x);
    } else if (x->target == "active") {
      if (Intersect(x->zone, Logic::live_rec)) TriggerAction::Parse(x);
    }
  }
}

bool XGersLogic::KnownAction(std::string_view word) {
  return ExactWords().contains(word) || OtherWords().contains(Lower(word));
}

std::vector<std::string> XGersLogic::Problems(std::string_view script, bool callable) {
  std::vector<std::string> out;
  const std::vector<std::string_view> lines = Split(script, kCR);
  if (lines.size() < 2) {
    out.push_back(script.find('\n') != std::string_view::npos ? "one line; LF is no break" : "one line");
    return out;
  }
  if (lines[0].empty()) {
    out.push_back("empty first line");
    return out;
  }
  // A scratch record filled by ParseT itself, so the checks see what the real parse would store.
  Xger x;
  ParseT(x, script);
  if (x.target.empty() && !callable)
    out.push_back("no target");
  else if (!x.target.empty() && x.target != "player" && x.target != "logic" && x.target != "active")
    out.push_back("unknown target " + x.target);
  if (x.acts.empty()) out.push_back("no action");
  for (std::string_view l : lines) {
    if (l.find('\n') != std::string_view::npos) out.push_back("LF is no break");
    if (!l.empty() && l[0] == '#') {
      const std::string_view word = Split(l.substr(1), ' ')[0];
      if (!KnownAction(word)) out.push_back("unknown action " + std::string(word));
    } else if (!Starts(l, "target") && !Starts(l, "id") && !Starts(l, "count") && !Starts(l, "timer")) {
      out.push_back("unknown line " + std::string(l));
    }
  }
  return out;
}

void XGersLogic::Reset() {
  // Pointers held elsewhere outlive the list; with the flag down, RemoveTrigger does nothing for
  // them.
  for (const XgerPtr& x : list) x->listed = false;
  list.clear();
}

}  // namespace game
