#pragma once
// What the random level generator draws from. A level built during a run draws from the run's
// source (engine/Chance.h); a tool or a test that wants a level of its own hands the generator a
// seeded MapperRandom, which gives the same numbers as the run's source seeded alike.
#include <functional>

#include "engine/Chance.h"

namespace world {

// Uniform numbers in [0, 1); tests hand it scripted numbers.
using RandomSource = std::function<double()>;

using MapperRandom = engine::Chance;

}  // namespace world
