// Test entry: every test binary starts with a quiet trace, and every test starts the run's
// chance over from a seed of its own name, so an unscripted draw gives the same numbers whatever
// the clock, the order of the tests or the tests that ran before.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/Chance.h"
#include "engine/Trace.h"

namespace {

uint64_t SeedOf(const std::string& name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

class SeedEveryTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& info) override {
    engine::SeedRun(SeedOf(std::string(info.test_suite_name()) + "." + info.name()));
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::SetTraceEcho(false);
  ::testing::UnitTest::GetInstance()->listeners().Append(new SeedEveryTest);
  return RUN_ALL_TESTS();
}
