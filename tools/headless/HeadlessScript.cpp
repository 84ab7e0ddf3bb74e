/*
 * Turns the text of an input script into steps, each with a frame number and either an input event
 * or an order to take a screenshot or quit. ParseScript cuts the frame number and event name off a
 * line, finds the parser for that name in a table, and lets it check the remaining words and fill
 * the step. A small state passes from line to line, so a wheel or control event can depend on
 * touches and controllers above it, and the order of lines matters. The first error ends the
 * parsing.
 */
#include "HeadlessScript.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include "engine/Utf8.h"

namespace headless {
namespace {

// Both members hold the same text: args for events made of separate words, rest for those where
// blanks belong to the value, such as typed text or a file name.
struct Line {
  std::vector<std::string> args;  // the words after the event's name
  std::string rest;               // everything after the event's name and the blanks after it
};

// Starts fresh with each script and is changed only by touch and controller-added events.
struct ParseState {
  float lastX = 0, lastY = 0;  // where the last touch was: the wheel's default position
  int devices = 0;             // controllers added so far
};

using Parser = std::function<bool(const Line&, ParseState&, ScriptStep&, std::string&)>;

// The whole word must be a finite number: "1.5x", "inf" and "nan" are refused, and out is left
// alone on failure.
bool ToFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  if (*end || errno || !std::isfinite(v)) return false;
  out = static_cast<float>(v);
  return true;
}

bool ToUnsigned(const std::string& s, uint64_t max, uint64_t& out) {
  // strtoull would accept a minus sign and wrap the value round to a huge number, so signs are
  // refused first.
  if (s.empty() || s[0] == '-' || s[0] == '+') return false;
  // The base is chosen here rather than by strtoull, so "010" is ten and not octal eight.
  bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(s.c_str(), &end, hex ? 16 : 10);
  if (*end || errno || v > max) return false;
  out = v;
  return true;
}

// The message leaves out the event's name because ParseScript puts the line number and name in
// front.
bool Count(const Line& l, size_t min, size_t max, std::string& error) {
  if (l.args.size() < min || l.args.size() > max) {
    error = min == max ? "takes " + std::to_string(min) + " argument(s)"
                       : "takes " + std::to_string(min) + " to " + std::to_string(max) + " arguments";
    return false;
  }
  return true;
}

// Makes the parser for one direction, so key-down and key-up share their checks; key code 0 is
// refused.
Parser Key(bool down) {
  return [down](const Line& l, ParseState&, ScriptStep& step, std::string& error) {
    uint64_t code = 0;
    if (!Count(l, 1, 1, error)) return false;
    if (!ToUnsigned(l.args[0], 0xFFFFFFFF, code) || code == 0) {
      error = "bad key code \"" + l.args[0] + "\" (decimal or 0x hex)";
      return false;
    }
    step.input = engine::KeyEvent{static_cast<uint32_t>(code), down};
    return true;
  };
}

Parser Touch(engine::TouchPhase phase) {
  return [phase](const Line& l, ParseState& state, ScriptStep& step, std::string& error) {
    if (!Count(l, 2, 3, error)) return false;
    engine::TouchInput t;
    t.phase = phase;
    if (!ToFloat(l.args[0], t.x) || !ToFloat(l.args[1], t.y)) {
      error = "bad position";
      return false;
    }
    uint64_t finger = 0;
    // Without a third word the finger stays 0.
    if (l.args.size() == 3 && !ToUnsigned(l.args[2], 1000, finger)) {
      error = "bad finger \"" + l.args[2] + "\"";
      return false;
    }
    t.finger = static_cast<int>(finger);
    // Every phase moves the remembered position, including hover and ended, but only once all
    // words have proved valid.
    state.lastX = t.x;
    state.lastY = t.y;
    step.input = t;
    return true;
  };
}

bool Wheel(const Line& l, ParseState& state, ScriptStep& step, std::string& error) {
  // Not a plain range check, because two words would give a position with only one coordinate.
  if (l.args.size() != 1 && l.args.size() != 3) {
    error = "takes DY, or DY X Y";
    return false;
  }
  // Starts from the last touch, or 0,0 before any touch; X and Y, when given, replace it for this
  // event only.
  engine::WheelEvent w{state.lastX, state.lastY, 0};
  if (!ToFloat(l.args[0], w.delta)) {
    error = "bad wheel delta \"" + l.args[0] + "\"";
    return false;
  }
  if (l.args.size() == 3 && (!ToFloat(l.args[1], w.x) || !ToFloat(l.args[2], w.y))) {
    error = "bad position";
    return false;
  }
  step.input = w;
  return true;
}

// Uses the rest of the line unsplit, so repeated blanks within the text survive.
bool Text(const Line& l, ParseState&, ScriptStep& step, std::string& error) {
  if (l.rest.empty()) {
    error = "needs the text";
    return false;
  }
  if (!engine::IsValidUtf8(l.rest)) {
    error = "the text is not UTF-8";
    return false;
  }
  step.input = engine::TextEvent{l.rest};
  return true;
}

bool Control(const Line& l, ParseState& state, ScriptStep& step, std::string& error) {
  if (!Count(l, 2, 3, error)) return false;
  engine::ControlEvent c;
  // Refers to the controller added last: after two controller-added lines this is device 1, and
  // with none it is device 0.
  c.device = state.devices > 0 ? state.devices - 1 : 0;
  c.id = l.args[0];
  std::string upper;
  for (char ch : c.id) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // The upper-case copy serves only this test, so "axis_x" also gets the range -1..1 while its id
  // keeps its spelling. Other controls get 0..1, and a third word replaces the minimum.
  c.minValue = upper.starts_with("AXIS") ? -1 : 0;
  c.maxValue = 1;
  float v = 0, min = 0;
  if (!ToFloat(l.args[1], v)) {
    error = "bad value \"" + l.args[1] + "\"";
    return false;
  }
  c.value = v;
  if (l.args.size() == 3) {
    if (!ToFloat(l.args[2], min) || min > 1) {
      error = "bad minimum \"" + l.args[2] + "\"";
      return false;
    }
    c.minValue = min;
  }
  step.input = c;
  return true;
}

bool ControllerAdd(const Line& l, ParseState& state, ScriptStep& step, std::string&) {
  // Numbers controllers from 0 in script order. The count goes up here, so the control events that
  // follow address this one.
  step.input = engine::ControllerAdded{state.devices++, l.rest};
  return true;
}

bool Screenshot(const Line& l, ParseState&, ScriptStep& step, std::string& error) {
  if (l.rest.empty()) {
    error = "needs a file name";
    return false;
  }
  // Kind is set only here and in Quit; the other parsers fill input and leave kind as it was.
  step.kind = ScriptStep::Kind::Screenshot;
  step.file = l.rest;
  return true;
}

bool Quit(const Line& l, ParseState&, ScriptStep& step, std::string& error) {
  if (!Count(l, 0, 0, error)) return false;
  step.kind = ScriptStep::Kind::Quit;
  return true;
}

// Built on the first call and then shared; names are matched exactly, including case.
const std::map<std::string, Parser>& Parsers() {
  static const std::map<std::string, Parser> table = {
      {"key-down", Key(true)},
      {"key-up", Key(false)},
      {"touch-began", Touch(engine::TouchPhase::Began)},
      {"touch-moved", Touch(engine::TouchPhase::Moved)},
      {"touch-hover", Touch(engine::TouchPhase::Hover)},
      {"touch-ended", Touch(engine::TouchPhase::Ended)},
      {"wheel", Wheel},
      {"text", Text},
      {"control", Control},
      {"controller-added", ControllerAdd},
      {"screenshot", Screenshot},
      {"quit", Quit},
  };
  return table;
}

// Splits off the first word of `s` from `pos`; the position after the blanks that follow it.
std::string NextWord(const std::string& s, size_t& pos) {
  // Skips blanks on both sides of the word: in "12  text hi" the first call returns "12" and
  // leaves pos at 4. At the end of the text it returns an empty word.
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (pos < s.size() && blank(s[pos])) ++pos;
  size_t start = pos;
  while (pos < s.size() && !blank(s[pos])) ++pos;
  std::string word = s.substr(start, pos - start);
  while (pos < s.size() && blank(s[pos])) ++pos;
  return word;
}

}  // namespace

// On failure error holds the line number and reason, while out keeps the steps read before the bad
// line, so callers must heed the result.
bool ParseScript(const std::string& text, Script& out, std::string& error) {
  out.steps.clear();
  ParseState state;
  std::istringstream in(text);
  std::string raw;
  uint64_t lastFrame = 0;
  for (int number = 1; std::getline(in, raw); ++number) {
    // Drops the carriage return of Windows line endings, which would otherwise end up in typed
    // text or a file name.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    size_t pos = 0;
    std::string frameWord = NextWord(raw, pos);
    // A "#" starts a comment only at the beginning of a line; later on it belongs to the event.
    // Skipped lines still count in the line numbers.
    if (frameWord.empty() || frameWord[0] == '#') continue;
    auto fail = [&](const std::string& why) {
      error = std::to_string(number) + ": " + why;
      return false;
    };
    ScriptStep step;
    step.line = number;
    if (!ToUnsigned(frameWord, 1ull << 40, step.frame)) return fail("bad frame number \"" + frameWord + "\"");
    // Equal frames are allowed, and their steps keep the order of the lines.
    if (step.frame < lastFrame)
      return fail("frame " + frameWord + " comes after frame " + std::to_string(lastFrame) +
                  " (frames must not go down)");
    lastFrame = step.frame;
    std::string name = NextWord(raw, pos);
    if (name.empty()) return fail("an event is missing after the frame number");
    auto it = Parsers().find(name);
    if (it == Parsers().end()) return fail("unknown event \"" + name + "\"");
    Line line;
    line.rest = raw.substr(pos);
    // Works on a copy of the position. Because NextWord also skips trailing blanks, they do not
    // add an empty argument.
    for (size_t p = pos; p < raw.size();) line.args.push_back(NextWord(raw, p));
    std::string why;
    if (!it->second(line, state, step, why)) return fail(name + ": " + why);
    out.steps.push_back(std::move(step));
  }
  return true;
}

}  // namespace headless
