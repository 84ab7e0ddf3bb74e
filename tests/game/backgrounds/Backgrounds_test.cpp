/*
 * Builds each kind of background through MakeBackground from an in-memory atlas and checks its
 * class, its layout and how it follows the camera. The atlas decides the outcome as much as the
 * requested type does: with no strips or no picture, "normal" ends as a still background and
 * leaves a trace. The moving kinds are driven as in a frame, drift first and then the camera
 * position, and their offsets are read afterwards. Offsets build up from drift, so a sequence of
 * frames must run on one background object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Display.h"
#include "engine/Trace.h"
#include "game/backgrounds/BackgroundColor.h"
#include "game/backgrounds/BackgroundPattern.h"
#include "game/backgrounds/BackgroundRegular.h"
#include "support/Scoped.h"

namespace game {
namespace {

// The atlas of a level whose background picture is w x h; the strips of a regular picture as the
// atlas builder adds them.
std::unique_ptr<engine::TextureAtlas> Atlas(int w, int h) {
  // The sheet is ten pixels larger than the picture each way, so the regions added below lie
  // inside it.
  auto atlas =
      std::make_unique<engine::TextureAtlas>(engine::Texture::FromPicture(engine::Picture(w + 10, h + 10)));
  auto fw = static_cast<float>(w), fh = static_cast<float>(h);
  atlas->AddRegion("backstage", {0, 0, fw, fh});
  // Only a picture at least 1024 wide gets the three strips. The fallback test relies on this: its
  // 800-pixel picture has "backstage" alone.
  if (w >= 1024) {
    atlas->AddRegion("backstage_front", {0, 0, 500, fh});
    atlas->AddRegion("backstage_back", {500, 0, 500, fh});
    atlas->AddRegion("backstage_sky", {1001, 0, 23, fh});
  }
  return atlas;
}

TEST(Backgrounds, RegularLayoutForTheScreen) {
  struct Case {
    int pictureHeight;
    double zoom;
    float skyScaleY;
  };
  // At zoom 4 a 150-pixel picture is 600 high, short of 720, so the sky stretches to 720 / 150 =
  // 4.8. A 200-pixel one is 800 high and keeps the plain zoom.
  for (Case c : {Case{150, 4, 720.f / 150}, Case{200, 4, 4}}) {
    auto atlas = Atlas(1024, c.pictureHeight);
    auto bg = MakeBackground("normal", *atlas, {1280, 720, c.zoom});
    auto* regular = dynamic_cast<BackgroundRegular*>(bg.get());
    ASSERT_TRUE(regular);
    // 13 copies would end at 1196, short of the 1280 screen; 14 reach 1288.
    EXPECT_EQ(regular->Sky().NumChildren(), 14);  // 23 x 4 = 92 pixels each
    EXPECT_FLOAT_EQ(regular->Sky().GetChildAt(0)->scaleY, c.skyScaleY);
    EXPECT_EQ(regular->Sky().GetChildAt(13)->x, 13 * 92);
    // Each copy is 500 x 4 = 2000 wide. The second one fills the screen while the first slides out
    // to the left.
    EXPECT_EQ(regular->Back().NumChildren(), 2);
    EXPECT_EQ(regular->Front().NumChildren(), 2);
    EXPECT_EQ(regular->Front().GetChildAt(1)->x, 2000);
    // The front strip stands on the bottom edge: y is 120 for the 150-pixel picture and -80 for
    // the taller one.
    EXPECT_EQ(regular->Front().GetChildAt(0)->y, 720 - c.pictureHeight * 4);
    EXPECT_EQ(regular->partWide, 2000);
    EXPECT_EQ(bg->GetChildAt(0), &regular->Sky());  // sky, back, front from the back
    EXPECT_EQ(bg->GetChildAt(2), &regular->Front());
  }
}

// Camera positions (screen pixels) and drift, frame after frame, and where the strips stand.
TEST(Backgrounds, ParallaxAndWrapping) {
  struct Step {
    double x, y, drift;
    float frontX, backX, frontY, backY;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // The front takes 0.15 of a movement and the back 0.1. At camera x 32000 that is -4800 and
  // -3200, which wrap at 2000 to -800 and -1200. At y -10 the front's 1.5 rounds up to 2.
  const std::vector<Case> cases{
      {"drift with a still camera", {{0, 0, -80, -12, -8, 0, 0}, {0, 0, -80, -24, -16, 0, 0}}},
      {"a camera move to the right", {{100, 0, 0, -15, -10, 0, 0}}},
      {"a far camera wraps by modulo", {{32000, 0, 0, -800, -1200, 0, 0}}},
      {"rising camera sinks the strips, falling never lifts them",
       {{0, -100, 0, 0, 0, 15, 10}, {0, 0, 0, 0, 0, 0, 0}, {0, 200, 0, 0, 0, 0, 0}}},
      {"y is rounded", {{0, -3, 0, 0, 0, 0, 0}, {0, -10, 0, 0, 0, 2, 1}}},
  };
  for (const Case& c : cases) {
    // A new background for each case, because drift from an earlier case would still be in the
    // offsets.
    auto atlas = Atlas(1024, 150);
    auto bg = MakeBackground("normal", *atlas, {1280, 720, 4});
    auto* regular = dynamic_cast<BackgroundRegular*>(bg.get());
    ASSERT_TRUE(regular);
    for (const Step& s : c.steps) {
      bg->SetDrift(s.drift);
      bg->SetBackPosition(s.x, s.y);
      EXPECT_EQ(regular->Front().x, s.frontX) << c.what;
      EXPECT_EQ(regular->Back().x, s.backX) << c.what;
      EXPECT_EQ(regular->Front().y, s.frontY) << c.what;
      EXPECT_EQ(regular->Back().y, s.backY) << c.what;
      // The sky never scrolls, so its copies need no spare beyond the screen's width.
      EXPECT_EQ(regular->Sky().x, 0) << c.what;
    }
  }
}

TEST(Backgrounds, WrapKeepsOffsetsWithinOneStrip) {
  struct Case {
    double offset;
    int part;
    double wrapped;
  };
  // Results lie from -part to 0, both ends allowed: -2000 stays, while 5 becomes -1995 so that no
  // gap opens on the left. A part of 0 returns the offset unchanged, as there is nothing to divide
  // by.
  for (Case c : {Case{-12, 2000, -12}, Case{-2000, 2000, -2000}, Case{-2001, 2000, -1}, Case{5, 2000, -1995},
                 Case{-4800, 2000, -800}, Case{9000, 2000, -1000}, Case{0, 2000, 0}, Case{-7, 0, -7}})
    EXPECT_DOUBLE_EQ(BackgroundProto::Wrap(c.offset, c.part), c.wrapped) << c.offset << " in " << c.part;
}

TEST(Backgrounds, PatternTilesTheScreenAndScrolls) {
  auto atlas = Atlas(100, 50);
  auto bg = MakeBackground("onelayerpattern", *atlas, {1280, 720, 2});
  auto* pattern = dynamic_cast<BackgroundPattern*>(bg.get());
  ASSERT_TRUE(pattern);
  // That is 7 + 1 columns and 8 + 1 rows; the extra ones cover the edge uncovered by a shift of up
  // to one tile.
  EXPECT_EQ(pattern->NumChildren(), 8 * 9);  // ceil(1280 / 200) + 1 columns, ceil(720 / 100) + 1 rows
  EXPECT_EQ(pattern->partWide, 200);
  EXPECT_EQ(pattern->partHight, 100);
  bg->SetBackPosition(100, 0);
  EXPECT_EQ(pattern->x, -15);
  bg->SetBackPosition(100, -1000);  // 150 down: wrapped into one tile
  // Unlike the strips, a pattern wraps vertically too: 150 leaves 50 over a 100-pixel tile, and
  // the result is kept at or below zero.
  EXPECT_EQ(pattern->y, -50);

  // A picture of no size tiles nothing and never moves.
  auto empty = std::make_unique<engine::TextureAtlas>(engine::Texture::FromPicture(engine::Picture(4, 4)));
  empty->AddRegion("backstage", {0, 0, 0, 0});
  auto none = MakeBackground("onelayerpattern", *empty, {1280, 720, 2});
  EXPECT_EQ(none->NumChildren(), 0);
  none->SetBackPosition(500, 500);
  EXPECT_EQ(none->x, 0);
  EXPECT_EQ(none->y, 0);
}

TEST(Backgrounds, ColorStaysPutAndFallbacks) {
  testsupport::ScopedTraceCapture traces;
  struct Case {
    const char* type;
    int width;  // 0: no picture at all
    bool plainQuad;
    const char* trace;
  };
  for (Case c : {Case{"color", 300, false, ""}, Case{"normal", 800, false, "[BACKGROUND NARROW"},
                 Case{"normal", 0, true, "[BACKGROUND MISSING"}}) {
    // Width 0 gives a sheet without a "backstage" region, the case that ends in a plain quad
    // instead of an image.
    auto atlas =
        c.width ? Atlas(c.width, 100)
                : std::make_unique<engine::TextureAtlas>(engine::Texture::FromPicture(engine::Picture(1, 1)));
    auto bg = MakeBackground(c.type, *atlas, {1280, 720, 4});
    ASSERT_TRUE(dynamic_cast<BackgroundColor*>(bg.get())) << c.type << c.width;
    ASSERT_EQ(bg->NumChildren(), 1);
    EXPECT_EQ(dynamic_cast<engine::Image*>(bg->GetChildAt(0)) == nullptr, c.plainQuad);
    EXPECT_FLOAT_EQ(bg->GetChildAt(0)->Width(), 1280);
    EXPECT_FLOAT_EQ(bg->GetChildAt(0)->Height(), 720);
    bg->SetDrift(-80);
    bg->SetBackPosition(5000, 300);
    EXPECT_EQ(bg->x, 0);
    EXPECT_EQ(bg->y, 0);
    auto lines = engine::TakeTraceLines();
    bool traced = false;
    // The test on *c.trace comes first because an empty prefix would match every line.
    for (const auto& l : lines) traced |= *c.trace && l.rfind(c.trace, 0) == 0;
    EXPECT_EQ(traced, *c.trace != 0) << c.type << c.width;
  }
}

}  // namespace
}  // namespace game
