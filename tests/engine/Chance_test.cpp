/*
 * Checks that a seed fixes the whole sequence of draws, that integer draws stay inside their
 * range, and that scripted draws stand in for the run's source without using up its numbers. The
 * run's source is shared by the whole process, so the tests that read it seed it first.
 */
#include "engine/Chance.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<double> Take(engine::Chance& c, int n) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back(c.Next());
  return out;
}

TEST(Chance, ASeedGivesTheSameNumbersAndTheRunsSourceFollowsItsSeed) {
  engine::Chance a(42), b(42), other(43);
  std::vector<double> first = Take(a, 64);
  EXPECT_EQ(first, Take(b, 64));
  EXPECT_NE(first, Take(other, 64));
  for (double d : first) EXPECT_TRUE(d >= 0 && d < 1);

  engine::SeedRun(42);
  std::vector<double> run;
  for (int i = 0; i < 64; ++i) run.push_back(engine::Draw());
  EXPECT_EQ(run, first);
  EXPECT_EQ(engine::RunChance().seed(), 42u);
  a.Reseed(42);
  EXPECT_EQ(Take(a, 64), first);
}

TEST(Chance, BelowStaysInRange) {
  engine::Chance c(7);
  std::vector<int> seen(5);
  for (int i = 0; i < 1000; ++i) {
    int v = c.Below(5);
    ASSERT_TRUE(v >= 0 && v < 5);
    ++seen[static_cast<size_t>(v)];
  }
  // Over 1000 draws each of the 5 values is expected about 200 times, so more than 100 leaves wide
  // room, and the fixed seed makes the outcome repeatable.
  for (int n : seen) EXPECT_GT(n, 100);
  EXPECT_EQ(c.Below(1), 0);
  EXPECT_EQ(c.Below(-3), 0);
}

TEST(Chance, ScriptedDrawsNestAndStayBelowOne) {
  engine::SeedRun(5);
  const double free = engine::RunChance().Next();
  // Seeding again rewinds the source, so the value in free is the next one due once the scripts
  // are gone.
  engine::SeedRun(5);
  {
    engine::ScriptedDraws outer([] { return 1.0; });
    EXPECT_LT(engine::Draw(), 1.0);  // a scripted 1 must not reach n in floor(n * draw)
    {
      engine::ScriptedDraws inner([] { return -0.5; });
      EXPECT_EQ(engine::Draw(), 0.0);
    }
    EXPECT_LT(engine::Draw(), 1.0);
    EXPECT_GT(engine::Draw(), 0.99);
  }
  // The run's own numbers were not used meanwhile.
  EXPECT_EQ(engine::Draw(), free);
}

}  // namespace
