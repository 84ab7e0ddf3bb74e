#include "shell/Rnd.h"

#include <gtest/gtest.h>

#include "engine/Chance.h"
#include "world/Map.h"
#include "world/MapSettings.h"

namespace {

// The shell draws from the run's one source, and a script of the shell's draws scripts the
// cell store's chances as well.
TEST(Rnd, DrawsFromTheRunsSource) {
  engine::SeedRun(9);
  engine::Chance same(9);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(shell::Rnd(), same.Next());

  auto bit = std::make_shared<world::Bit>();
  bit->w = bit->h = 16;
  bit->alternative = 10;
  world::Map::Reset();
  shell::SetRndSource([] { return 0.75; });
  EXPECT_EQ(world::Map::SetMapBit(0, 0, 3, bit)->mask, 7);
  EXPECT_EQ(shell::Rnd(), 0.75);
  shell::SetRndSource(nullptr);
  engine::SeedRun(9);
  EXPECT_EQ(shell::Rnd(), engine::Chance(9).Next());
  world::Map::Reset();
}

}  // namespace
