// Test entry: every test binary starts with a quiet trace.
#include <gtest/gtest.h>

#include "engine/Trace.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::SetTraceEcho(false);
  return RUN_ALL_TESTS();
}
