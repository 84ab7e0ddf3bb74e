#pragma once
// The run's one source of chance. Every random draw of a run comes from here: the level
// generator, the cell store's alternatives and glue, the shell's draws, and the bodies, bullets
// and particles of play. It is seeded once at start-up (from the clock unless a seed is given),
// so a seed and an input script reproduce a whole run.
//
// The numbers are a 64-bit Mersenne twister's, turned into reals by our own rule (not the
// library's distributions), so a seed gives the same numbers on every machine.
#include <cstdint>
#include <functional>
#include <random>

namespace engine {

class Chance {
 public:
  explicit Chance(uint64_t seed = 0) : engine_(seed), seed_(seed) {}

  // A uniform number in [0, 1).
  double Next() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
  double operator()() { return Next(); }
  // A uniform whole number in 0 .. n - 1; 0 when n < 2.
  int Below(int n) {
    if (n < 2) return 0;
    int v = static_cast<int>(Next() * n);
    return v < n ? v : n - 1;
  }

  uint64_t seed() const { return seed_; }
  void Reseed(uint64_t seed) {
    engine_.seed(seed);
    seed_ = seed;
  }

 private:
  std::mt19937_64 engine_;
  uint64_t seed_;
};

// The run's source. Until SeedRun it is seeded from the clock.
Chance& RunChance();
// Starts the run's numbers over from `seed`.
void SeedRun(uint64_t seed);
// A seed from the clock.
uint64_t ClockSeed();

// One draw in [0, 1) from the run's source, or from the scripted draws while a ScriptedDraws
// lives. Whatever a script hands back is kept inside [0, 1).
double Draw();

// Tests script the run's draws: while it lives, Draw() returns `draws()` instead. Guards nest;
// the innermost wins and each gives back what it replaced.
class ScriptedDraws {
 public:
  explicit ScriptedDraws(std::function<double()> draws);
  ~ScriptedDraws();
  ScriptedDraws(const ScriptedDraws&) = delete;
  ScriptedDraws& operator=(const ScriptedDraws&) = delete;

 private:
  std::function<double()> previous_;
};

}  // namespace engine
