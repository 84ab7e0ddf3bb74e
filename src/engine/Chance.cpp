#include "engine/Chance.h"

#include <chrono>

namespace engine {
namespace {

// Never destroyed: a guard held by another static may give its draws back at exit.
std::function<double()>& Script() {
  static auto* script = new std::function<double()>;
  return *script;
}

}  // namespace

uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

Chance& RunChance() {
  static Chance chance(ClockSeed());
  return chance;
}

void SeedRun(uint64_t seed) {
  RunChance().Reseed(seed);
}

double Draw() {
  const std::function<double()>& script = Script();
  if (!script) return RunChance().Next();
  double r = script();
  // A scripted 1.0 (or anything outside) must not take floor(n * Draw()) to n.
  if (!(r >= 0.0)) return 0.0;
  if (r >= 1.0) return 0x1.fffffffffffffp-1;
  return r;
}

ScriptedDraws::ScriptedDraws(std::function<double()> draws) : previous_(std::move(Script())) {
  Script() = std::move(draws);
}

ScriptedDraws::~ScriptedDraws() {
  Script() = std::move(previous_);
}

}  // namespace engine
