#pragma once
// The sliding announcement line ("you win", "wasted", "fury"): marker + text + marker slides in
// from the right in 0.3 s, stays 0.1 s a character, slides out to the left in 0.3 s, and then
// its `onDone` runs. A newer line hides the oldest one still showing at once; that one's
// `onDone` still comes on time. The lines run on the game's clock, which windows do not stop.
// The markers are "D" (a death), "F" (the fury form) and "W" (a win, a checkpoint): capitals
// that the display font draws as a skull, a flame and a star.
#include <functional>
#include <string>

namespace game {

class LogicPopUp {
 public:
  static void AddPopUp(const std::string& text = "chekpoint", std::function<void()> onDone = {},
                       const std::string& marker = "");
  // How long a line of this whole text takes, in milliseconds.
  static double Duration(const std::string& wholeText);
  // Every pending line goes without its `onDone` (the level has ended).
  static void Cancel();
  static int Pending();
};

}  // namespace game
