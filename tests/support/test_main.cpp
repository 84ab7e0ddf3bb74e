// Test entry: every test binary starts with a quiet trace, and every test starts the run's
// chance over from a seed of its own name, so an unscripted draw gives the same numbers whatever
// the clock, the order of the tests or the tests that ran before. BLAST_TEST_SEED=N mixes N into
// every seed, to try the tests on other numbers (a test that fails on some is one to fix).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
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
 public:
  SeedEveryTest() {
    if (const char* salt = std::getenv("BLAST_TEST_SEED")) salt_ = salt;
  }

 private:
  void OnTestStart(const ::testing::TestInfo& info) override {
    engine::SeedRun(SeedOf(salt_ + std::string(info.test_suite_name()) + "." + info.name()));
  }
  std::string salt_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::SetTraceEcho(false);
  ::testing::UnitTest::GetInstance()->listeners().Append(new SeedEveryTest);
  return RUN_ALL_TESTS();
}
