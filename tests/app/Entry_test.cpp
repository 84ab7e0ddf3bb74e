/*
 * Starts the app on a headless engine and checks, after one frame, the stage colour and the trace
 * lines left by the start.
 */
#include "app/Entry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"
#include "support/Scoped.h"
#include "support/TempFolder.h"

namespace {

TEST(Entry, StartBringsTheShellUpOnTheMenuColour) {
  testsupport::TempFolder docs;
  // The documents folder, engine and trace capture must be in place before Start, which already
  // uses them. They are undone in reverse order when the test ends.
  testsupport::ScopedDocumentsFolder documents(docs.Dir());
  testsupport::ScopedEngine installed(engine::CreateHeadlessEngine("android"));
  testsupport::ScopedTraceCapture capture;
  app::Start("android");
  engine::Get().RunFrame();  // the stage activates on its first frame
  EXPECT_EQ(engine::Get().stage->color, 0xA81F00u);
  auto lines = engine::TakeTraceLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "[APP START android]");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[READ PLAYER DATA]"), lines.end());
}

}  // namespace
