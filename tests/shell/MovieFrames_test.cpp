/*
 * Plays the frames of a parsed movie as clips on a stage, once through the single call
 * ShowMovieFrames and once through a MovieFrames object that serves several clips from one sheet.
 * Frames are chosen by the prefix of their region names.
 */
#include "shell/MovieFrames.h"

#include <gtest/gtest.h>

namespace {

// Two scenes: "walk" with a labelled run of three frames of growing width, "idle" with one.
std::shared_ptr<engine::Movie> Fixture() {
  std::string xml = "<movie><scene name='walk'>";
  // Only the first frame carries the label; the other two belong to its run. The width equals the
  // frame's number, so a clip's width tells which picture it shows.
  for (int w = 1; w <= 3; ++w)
    xml += std::string(w == 1 ? "<frame label='step'>" : "<frame>") + "<marker width='" + std::to_string(w) +
           "' height='2'/></frame>";
  xml +=
      "</scene><scene name='idle'><frame label='rest'><marker width='5' height='5'/></frame></scene></movie>";
  std::string error;
  auto m = engine::ParseMovie(xml, "", "fixture", &error);
  EXPECT_TRUE(m) << error;
  return m;
}

TEST(MovieFrames, ShowsALabelsFramesAsAClipOnTheStageClock) {
  auto stage = engine::Stage::Create(100, 100);
  auto layer = engine::Sprite::Create();
  stage->AddChild(layer);
  auto movie = Fixture();
  ASSERT_TRUE(movie);
  std::string error;
  auto clip = shell::ShowMovieFrames(*stage, *movie, "walk-step_", 60, layer.get(), &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->Parent(), layer.get());
  ASSERT_EQ(clip->NumFrames(), 3);
  EXPECT_EQ(clip->FrameIndex(), 0);
  EXPECT_FLOAT_EQ(clip->Width(), 1);
  // One sixtieth of a second at 60 frames per second is exactly one frame.
  stage->juggler.AdvanceTime(1.0 / 60);
  EXPECT_EQ(clip->FrameIndex(), 1) << "the stage's clock drives it";
  EXPECT_FLOAT_EQ(clip->Width(), 2);
  stage->SetPaused(true);
  stage->juggler.AdvanceTime(1.0 / 60);
  EXPECT_EQ(clip->FrameIndex(), 1);
}

TEST(MovieFrames, OneSheetServesManyClipsAndAnUnknownPrefixAddsNothing) {
  auto stage = engine::Stage::Create(100, 100);
  auto movie = Fixture();
  ASSERT_TRUE(movie);
  auto frames = shell::MovieFrames::FromMovie(*movie);
  ASSERT_TRUE(frames);
  auto a = frames->Show(*stage, "idle-rest_", 12);
  auto b = frames->Show(*stage, "idle-rest_", 12);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->GetTexture()->Root(), b->GetTexture()->Root()) << "one sheet";
  EXPECT_EQ(a->Parent(), stage.get());
  EXPECT_EQ(stage->NumChildren(), 2);
  // An unknown prefix gives null before anything reaches the stage, so the child count stays at 2.
  EXPECT_EQ(frames->Show(*stage, "jump", 12), nullptr);
  EXPECT_EQ(stage->NumChildren(), 2);

  std::string error;
  // The single call also has to name the prefix in its error text.
  EXPECT_EQ(shell::ShowMovieFrames(*stage, *movie, "jump", 12, nullptr, &error), nullptr);
  EXPECT_NE(error.find("jump"), std::string::npos) << error;
}

}  // namespace
