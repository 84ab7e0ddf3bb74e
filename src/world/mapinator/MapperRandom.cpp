/*
 * XORs the tick counts of the steady and system clocks into one 64-bit seed.
 */
#include "world/mapinator/MapperRandom.h"

#include <chrono>

namespace world {

uint64_t MapperRandom::ClockSeed() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace world
