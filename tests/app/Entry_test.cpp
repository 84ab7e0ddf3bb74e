#include "app/Entry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"
#include "support/TempFolder.h"

namespace {

TEST(Entry, StartBringsTheShellUpOnTheMenuColour) {
  testsupport::TempFolder docs;
  engine::SetDocumentsFolder(docs.Path());
  engine::Install(engine::CreateHeadlessEngine("android"));
  engine::EnableTraceCapture(true);
  app::Start("android");
  engine::Get().RunFrame();  // the stage activates on its first frame
  EXPECT_EQ(engine::Get().stage->color, 0xA81F00u);
  auto lines = engine::TakeTraceLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "[APP START android]");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[READ PLAYER DATA]"), lines.end());
  engine::SetDocumentsFolder("");
  engine::EnableTraceCapture(false);
  engine::Uninstall();
}

}  // namespace
