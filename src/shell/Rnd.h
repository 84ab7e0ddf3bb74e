#pragma once
// The shell's random draws: every "random fraction" of the game is one call of Rnd().
#include <functional>

namespace shell {

// A fraction in [0, 1).
double Rnd();
// Tests script the draws; an empty function goes back to the default generator.
void SetRndSource(std::function<double()> source);

}  // namespace shell
