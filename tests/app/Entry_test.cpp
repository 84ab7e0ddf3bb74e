#include "app/Entry.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Trace.h"

namespace {

TEST(Entry, StartPaintsTheStageInTheMenuColourAndSaysSo) {
  engine::Install(engine::CreateHeadlessEngine("android"));
  engine::EnableTraceCapture(true);
  app::Start("android");
  EXPECT_EQ(engine::Get().stage->color, 0xA81F00u);
  EXPECT_EQ(engine::TakeTraceLines(), std::vector<std::string>{"[APP START android]"});
  engine::EnableTraceCapture(false);
  engine::Uninstall();
}

}  // namespace
