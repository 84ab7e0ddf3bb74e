#pragma once
// The shell's random draws: every "random fraction" of the game is one call of Rnd(), a draw
// from the run's one source of chance (engine/Chance.h).
#include <functional>

namespace shell {

// A fraction in [0, 1).
double Rnd();
// Tests script the draws of the whole run (the cell store and the generator draw from the same
// source); an empty function goes back to the run's source.
void SetRndSource(std::function<double()> source);

}  // namespace shell
