#pragma once
// The random level generator's one source of chance: uniform numbers in [0, 1) from a 64-bit
// Mersenne twister. The same seed gives the same numbers on every machine (the conversion to a
// real is our own, not the library's distribution), so a seed reproduces a level.
#include <cstdint>
#include <functional>
#include <random>

namespace world {

// What the generator draws from; tests hand it scripted numbers.
using RandomSource = std::function<double()>;

class MapperRandom {
 public:
  explicit MapperRandom(uint64_t seed) : engine_(seed) {}

  double operator()() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

  // A seed from the clock, for the game's levels.
  static uint64_t ClockSeed();

 private:
  std::mt19937_64 engine_;
};

}  // namespace world
