/*
 * Checks how a movie manifest in XML is read and what the resulting Movie reports, draws and
 * refuses. The playback and drawing tests write a small manifest as a string, parse it with Parse,
 * move the playhead and then look at the children, bounds or pixels of the current frame. Those
 * that use bitmaps first build a PictureFolder and pass its path, since sources are looked up
 * there. Tests of refusals call engine::ParseMovie directly to examine the error text, and the
 * last ones go through manifest files, with a Loop delivering the result of LoadMovie.
 */
#include "engine/Movie.h"

#include <gtest/gtest.h>

#include "engine/Loop.h"
#include "engine/Trace.h"
#include "support/Scoped.h"
#include "support/TempFolder.h"

namespace {

using engine::Movie;
using engine::MovieNodeKind;
using engine::Pixel;

// Channels are red, green, blue, alpha, from 0 to 255. kClear is what a drawn picture holds where
// nothing was painted.
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kClear{0, 0, 0, 0};

// The result may be null: a gtest ASSERT cannot be used in a function that returns a value, so
// this one only records the failure. Callers assert on the pointer before using it. The folder
// matters only to manifests with bitmaps, and "test" is the movie name that turns up in trace
// lines.
std::shared_ptr<Movie> Parse(const std::string& xml, const std::string& folder = "") {
  std::string error;
  auto movie = engine::ParseMovie(xml, folder, "test", &error);
  EXPECT_TRUE(movie) << error;
  return movie;
}

// Two scenes, labels on some frames, a nested clip with labelled frames, a hidden marker, a shape.
const char* kTimeline = R"(<movie>
  <clip id="door">
    <frame label="shut"><marker name="leaf" width="4" height="8"/></frame>
    <frame><marker name="leaf" width="4" height="8"/></frame>
    <frame label="open"><marker name="leaf" width="1" height="8"/></frame>
  </clip>
  <scene name="ball">
    <frame><marker width="2" height="2"/></frame>
    <frame label="bounce"><marker width="3" height="3"/></frame>
    <frame/>
  </scene>
  <scene name="power">
    <frame label="pow">
      <clip name="d" symbol="door" x="5" y="1"/>
      <marker name="fp" x="12" y="7" alpha="0"/>
      <shape name="outline" points="0,0 16,0 16,24 0,24"/>
    </frame>
  </scene>
</movie>)";

TEST(Movie, ScenesFramesAndLabels) {
  auto m = Parse(kTimeline);
  ASSERT_TRUE(m);
  ASSERT_EQ(m->NumScenes(), 2);
  // Scenes are indexed from 0, while frames are numbered from 1.
  EXPECT_EQ(m->SceneName(0), "ball");
  EXPECT_EQ(m->SceneName(1), "power");
  EXPECT_EQ(m->SceneIndex("power"), 1);
  EXPECT_EQ(m->SceneIndex("none"), -1);
  EXPECT_EQ(m->SceneFrameCount(0), 3);
  EXPECT_EQ(m->SceneFrameCount(1), 1);
  // Adds up the root's scenes, 3 + 1; the three frames of the nested "door" clip do not count.
  EXPECT_EQ(m->TotalFrames(), 4);
  auto labels = m->SceneLabels(0);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].name, "bounce");
  EXPECT_EQ(labels[0].frameNumber, 2);

  // The playhead starts on frame 1 of the first scene, where no label is in effect.
  EXPECT_EQ(m->CurrentScene(), 0);
  EXPECT_EQ(m->CurrentFrameNumber(), 1);
  EXPECT_EQ(m->CurrentLabel(), "");
  // The label in effect carries over unlabelled frames; the frame's own label does not.
  ASSERT_TRUE(m->GotoFrameNumber(3));
  // Frame 3 was reached by a jump that never showed frame 2, so the label in effect depends on the
  // position and not on what was played.
  EXPECT_EQ(m->CurrentLabel(), "bounce");
  EXPECT_EQ(m->CurrentFrameLabel(), "");
  ASSERT_TRUE(m->GotoFrameNumber(2));
  EXPECT_EQ(m->CurrentFrameLabel(), "bounce");
}

TEST(Movie, GotoAndStep) {
  auto m = Parse(kTimeline);
  ASSERT_TRUE(m);
  // Missing targets leave the playhead where it was.
  ASSERT_TRUE(m->GotoFrameNumber(2, "ball"));
  // Without a scene the number is meant within the current one: "ball" has three frames, so 4 is
  // refused although the movie has four in all.
  EXPECT_FALSE(m->GotoFrameNumber(4));
  EXPECT_FALSE(m->GotoFrameNumber(0));
  EXPECT_FALSE(m->GotoFrameNumber(1, "nowhere"));
  EXPECT_FALSE(m->GotoLabel("pow"));  // a label of another scene
  EXPECT_FALSE(m->GotoLabel("bounce", "power"));
  EXPECT_EQ(m->CurrentScene(), 0);
  EXPECT_EQ(m->CurrentFrameNumber(), 2);

  ASSERT_TRUE(m->GotoLabel("pow", "power"));
  EXPECT_EQ(m->CurrentSceneName(), "power");
  ASSERT_TRUE(m->GotoLabel("bounce", "ball"));
  EXPECT_EQ(m->CurrentFrameNumber(), 2);

  // Stepping crosses into the next scene and stops at the very end.
  ASSERT_TRUE(m->NextFrame());
  EXPECT_EQ(m->CurrentFrameNumber(), 3);
  // Frame 3 is the last of "ball", so this step lands on frame 1 of "power", which is also the
  // last frame of the movie.
  ASSERT_TRUE(m->NextFrame());
  EXPECT_EQ(m->CurrentSceneName(), "power");
  EXPECT_EQ(m->CurrentFrameNumber(), 1);
  // At the end the step reports false and the playhead stays: it does not wrap round to the first
  // scene.
  EXPECT_FALSE(m->NextFrame());
  EXPECT_EQ(m->CurrentSceneName(), "power");
}

TEST(Movie, ChildrenNestedClipsAndShapes) {
  auto m = Parse(kTimeline);
  ASSERT_TRUE(m);
  ASSERT_TRUE(m->GotoFrameNumber(1, "power"));
  // Children come in the order of the manifest, and the hidden marker counts as one of them.
  ASSERT_EQ(m->NumChildren(), 3);
  EXPECT_EQ(m->ChildAt(0)->Name(), "d");
  // An index past the end gives null, just as an unknown name does.
  EXPECT_EQ(m->ChildAt(3), nullptr);
  EXPECT_EQ(m->ChildByName("nobody"), nullptr);

  auto* fp = m->ChildByName("fp");
  ASSERT_TRUE(fp);
  EXPECT_EQ(fp->Kind(), MovieNodeKind::Marker);
  EXPECT_EQ(fp->X(), 12);
  EXPECT_EQ(fp->Y(), 7);
  // A marker without a width and height is a bare point, here at 12,7.
  EXPECT_EQ(fp->Width(), 0);
  EXPECT_EQ(fp->Alpha(), 0);

  auto* outline = m->ChildByName("outline");
  ASSERT_TRUE(outline && outline->IsShape());
  ASSERT_EQ(outline->Points().size(), 4u);
  EXPECT_EQ(outline->Points()[2].x, 16);
  EXPECT_EQ(outline->Points()[2].y, 24);
  // Asking a node that is not a shape for its points gives an empty list, not an error.
  EXPECT_TRUE(fp->Points().empty());

  // AsClip turns the general child into one with a playhead of its own, which moves without moving
  // the parent's.
  auto* door = m->ChildAt(0)->AsClip();
  ASSERT_TRUE(door);
  EXPECT_EQ(door->Kind(), MovieNodeKind::Clip);
  EXPECT_EQ(door->NumScenes(), 1);
  // A nested clip acts as a movie with one scene named after its symbol, "door", not after this
  // instance, "d".
  EXPECT_EQ(door->SceneName(0), "door");
  EXPECT_EQ(door->SceneFrameCount(0), 3);
  EXPECT_EQ(door->X(), 5);
  // The size is that of the frame the clip shows: the leaf is 4 wide on frame 1 and 1 wide on
  // "open".
  EXPECT_EQ(door->Width(), 4);
  EXPECT_EQ(door->Height(), 8);
  ASSERT_TRUE(door->GotoLabel("open"));
  EXPECT_EQ(door->CurrentFrameNumber(), 3);
  EXPECT_EQ(door->Width(), 1);
  // Stepping past a nested clip's last frame fails; it does not run on into the parent.
  EXPECT_FALSE(door->NextFrame());
  ASSERT_TRUE(door->GotoFrameNumber(1));
  ASSERT_TRUE(door->NextFrame());
  // Frame 2 of the door has no label, so "shut" carries over from frame 1.
  EXPECT_EQ(door->CurrentLabel(), "shut");
  EXPECT_EQ(door->ChildByName("leaf")->Height(), 8);
}

TEST(Movie, BoundsCountHiddenMarkers) {
  // The visible drawing is 4 x 4; a hidden marker rectangle and a hidden point widen the bounds.
  // A nested clip on an empty frame holds nothing and adds nothing; on a frame with a point it does.
  auto m = Parse(R"(<movie>
  <clip id="wear"><frame label="none"/><frame label="cap"><marker/></frame></clip>
  <scene name="s">
    <frame><shape points="0,0 4,0 4,4 0,4"/><marker name="box" width="10" height="6" alpha="0"/></frame>
    <frame><shape points="0,0 4,0 4,4 0,4"/><marker name="p" x="7" y="9"/></frame>
    <frame><shape points="2,3 6,3 6,7 2,7"/></frame>
    <frame><marker width="5.75" height="3.5"/></frame>
    <frame/>
    <frame><shape points="0,0 4,0 4,4 0,4"/><clip symbol="wear" label="none" x="20" y="30"/></frame>
    <frame><shape points="0,0 4,0 4,4 0,4"/><clip symbol="wear" label="cap" x="20" y="30"/></frame>
    <frame><clip symbol="wear" label="none" x="20" y="30"/></frame>
  </scene></movie>)");
  ASSERT_TRUE(m);
  struct Case {
    int frame;
    engine::Rect bounds;
    // The size of the picture is that of the bounds with fractions cut off: 5.75 x 3.5 is drawn as
    // 5 x 3.
    int drawnW, drawnH;
  } cases[] = {
      {1, {0, 0, 10, 6}, 10, 6},      {2, {0, 0, 7, 9}, 7, 9},
      {3, {2, 3, 4, 4}, 4, 4},  // bounds off the origin: the picture keeps their size
      {4, {0, 0, 5.75f, 3.5f}, 5, 3}, {5, {0, 0, 0, 0}, 0, 0},
      {6, {0, 0, 4, 4}, 4, 4},        {7, {0, 0, 20, 30}, 20, 30},
      {8, {0, 0, 0, 0}, 0, 0},
  };
  // Frame 2 grows from 4 x 4 to 7 x 9 through a point at 7,9. Frame 7 reaches 20 x 30 because
  // "cap" has a point at the clip's position. Frame 8 holds nothing but an empty clip, and its
  // bounds are a zero rectangle at the origin, not at 20,30.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    ASSERT_TRUE(m->GotoFrameNumber(c.frame));
    engine::Rect b = m->LocalBounds();
    EXPECT_FLOAT_EQ(b.x, c.bounds.x);
    EXPECT_FLOAT_EQ(b.y, c.bounds.y);
    EXPECT_FLOAT_EQ(b.width, c.bounds.width);
    EXPECT_FLOAT_EQ(b.height, c.bounds.height);
    engine::Picture p = m->Draw();
    EXPECT_EQ(p.Width(), c.drawnW);
    EXPECT_EQ(p.Height(), c.drawnH);
  }
  // Hiding a child by code changes nothing in the bounds.
  ASSERT_TRUE(m->GotoFrameNumber(3));
  m->ChildAt(0)->SetAlpha(0);
  // The only child is now invisible, yet the width remains that of its points, 6 - 2 = 4.
  EXPECT_FLOAT_EQ(m->Width(), 4);
}

// A width of 900000 is within what the parser accepts for a marker, so this manifest loads and the
// refusal comes from Draw.
TEST(Movie, AFrameTooLargeForATextureIsNotDrawn) {
  auto m = Parse(R"(<movie><scene name="s">
    <frame><marker width="8192" height="2"/></frame>
    <frame><marker width="900000" height="2"/></frame>
  </scene></movie>)");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Draw().Width(), 8192);
  ASSERT_TRUE(m->GotoFrameNumber(2));
  // Has to be in place before Draw, because that call writes the line checked below.
  testsupport::ScopedTraceCapture capture;
  EXPECT_TRUE(m->Draw().Empty());
  auto lines = engine::TakeTraceLines();
  // A failed draw gives an empty picture, so this line is what tells which movie, scene, frame and
  // size were at fault.
  EXPECT_EQ(lines, std::vector<std::string>{"[MOVIE test: frame 2 of s is too large to draw (900000 x 2)]"});
}

// A folder with a 2 x 2 red picture and a 3-cell strip of 1 x 1 cells (red, green, blue).
struct PictureFolder {
  // File names are appended straight to Dir(), which therefore has to end with a separator.
  testsupport::TempFolder folder;
  PictureFolder() {
    engine::SavePng(folder.Dir() + "red.png", engine::Picture(2, 2, kRed));
    // Three pixels wide so that frames="3" cuts it into cells of 1 x 1, a different colour in each
    // to show which one was drawn.
    engine::Picture strip(3, 1);
    strip.Set(0, 0, kRed);
    strip.Set(1, 0, {0, 255, 0, 255});
    strip.Set(2, 0, {0, 0, 255, 255});
    engine::SavePng(folder.Dir() + "pieces/strip.png", strip);
  }
};

TEST(Movie, DrawsBitmapsShapesAlphaAndTints) {
  PictureFolder pf;
  auto m = Parse(R"(<movie>
    <bitmap id="red" src="red.png"/>
    <bitmap id="strip" src="pieces/strip.png" frames="3"/>
    <clip id="part"><frame><image name="skin" bitmap="red"/></frame></clip>
    <scene name="s">
      <frame>
        <marker width="6" height="4"/>
        <image bitmap="red" x="1" y="1"/>
        <image bitmap="strip" frame="3" x="4"/>
        <image bitmap="red" x="4" y="2" alpha="0.5"/>
      </frame>
      <frame>
        <clip name="arm" symbol="part" tint="#0000FF"/>
        <shape points="3,0 6,0 6,3" fill="#00FF0080"/>
        <image name="ghost" bitmap="red" x="2" y="2" alpha="0"/>
      </frame>
    </scene></movie>)",
                 pf.folder.Dir());
  ASSERT_TRUE(m);
  // The marker paints nothing but makes the frame 6 x 4, so there are clear pixels around the
  // images to check.
  engine::Picture p = m->Draw();
  ASSERT_EQ(p.Width(), 6);
  ASSERT_EQ(p.Height(), 4);
  EXPECT_EQ(p.At(0, 0), kClear);
  EXPECT_EQ(p.At(1, 1), kRed);
  // The last pixel of the red image, which covers 1 to 2 in both directions.
  EXPECT_EQ(p.At(2, 2), kRed);
  EXPECT_EQ(p.At(3, 3), kClear);
  EXPECT_EQ(p.At(4, 0), (Pixel{0, 0, 255, 255}));  // the strip's third cell
  EXPECT_EQ(p.At(5, 0), kClear);
  // Alpha 0.5 of 255 is 127.5, rounded up to 128. The red stays 255, so colours are not multiplied
  // by alpha.
  EXPECT_EQ(p.At(4, 2), (Pixel{255, 0, 0, 128}));  // half alpha over nothing

  // A tint on the parent clip recolours the child and keeps its alpha; a hidden image stays out
  // of the picture but not out of the bounds; the triangle fills whole pixels only.
  ASSERT_TRUE(m->GotoFrameNumber(2));
  p = m->Draw();
  ASSERT_EQ(p.Width(), 6);
  // The fourth row comes from the hidden image alone: it ends at 2 + 2, while the triangle ends at
  // 3.
  ASSERT_EQ(p.Height(), 4);
  EXPECT_EQ(p.At(0, 0), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(p.At(2, 2), kClear);
  // The last two hex digits of the fill are its alpha: 80 is 128.
  EXPECT_EQ(p.At(5, 0), (Pixel{0, 255, 0, 128}));
  // The triangle's slanted edge is y = x - 3 and passes through this pixel's centre, 5.5,2.5. Such
  // a pixel is painted, at full strength for the fill and not half covered.
  EXPECT_EQ(p.At(5, 2), (Pixel{0, 255, 0, 128}));
  EXPECT_EQ(p.At(3, 2), kClear);  // below the diagonal
  EXPECT_EQ(p.At(3, 0), (Pixel{0, 255, 0, 128}));

  // A tint set by code on the nested child: colour replaced, alpha kept.
  auto* skin = m->ChildByName("arm")->AsClip()->ChildByName("skin");
  skin->SetAlpha(0.5f);
  // A tint replaces the colour and leaves alpha alone, so the 0.5 set just before survives it.
  skin->SetColorTransform(engine::ColorTransform::Tint(0x00FF00));
  p = m->Draw();
  // Colour changes apply from the child outwards: the red skin turns green by its own tint, then
  // blue by the arm's.
  EXPECT_EQ(p.At(0, 0), (Pixel{0, 0, 255, 128}));  // the parent's tint wins over the child's colour
}

TEST(Movie, ContentLeftOfTheOriginIsCut) {
  PictureFolder pf;
  auto m = Parse(R"(<movie><bitmap id="red" src="red.png"/><scene name="s"><frame>
      <image bitmap="red" x="-1" y="0"/><marker x="3" y="2"/></frame></scene></movie>)",
                 pf.folder.Dir());
  ASSERT_TRUE(m);
  engine::Picture p = m->Draw();  // bounds x -1..3: four wide, drawn from the origin
  ASSERT_EQ(p.Width(), 4);
  // The image covers x -1 and 0, so its right column is all that remains of it.
  EXPECT_EQ(p.At(0, 0), kRed);
  EXPECT_EQ(p.At(1, 0), kClear);
  engine::Picture into(8, 8);
  // The position given is where the movie's origin goes, not the left edge of its bounds. The
  // image at x -1 therefore starts in column 2, and here there is room for the part that Draw cut.
  m->DrawInto(into, 3, 3);
  EXPECT_EQ(into.At(2, 3), kRed);
  EXPECT_EQ(into.At(3, 3), kRed);
}

TEST(Movie, DrawingFarOffTheTargetDrawsNothing) {
  PictureFolder pf;
  auto m = Parse(R"(<movie><bitmap id="red" src="red.png"/><scene name="s"><frame>
      <image bitmap="red" x="1000000"/><shape points="0,0 4,0 4,4" fill="#FF0000"/></frame></scene></movie>)",
                 pf.folder.Dir());
  ASSERT_TRUE(m);
  // 3e9 does not fit a 32-bit int and 1e30 not even a 64-bit one. Converting such a float to an
  // integer is undefined in C++, so positions must be limited before the conversion.
  for (float at : {-3e9f, 3e9f, -1e30f, 1e30f}) {
    engine::Picture into(8, 8);
    m->DrawInto(into, at, at);
    // Off the target in x only, so the vertical range alone cannot rule the drawing out.
    m->DrawInto(into, at, 0);
    EXPECT_EQ(into, engine::Picture(8, 8)) << at;
  }
}

// Every frame of a movie that code has not changed, measured and drawn without showing it, is
// what showing it and drawing it give; drawn into a rectangle of a larger picture it lands
// there pixel for pixel, cut to the rectangle, and nothing around it changes.
TEST(Movie, APristineClipDrawsAnyFrameUnshownAsShowingItWould) {
  PictureFolder pf;
  // Half transparent, with one clear and one opaque pixel, so that differences in blending show up
  // and not just differences in position.
  engine::Picture soft(3, 2, {10, 200, 30, 128});
  soft.Set(1, 1, {0, 0, 0, 0});
  soft.Set(2, 0, {90, 90, 90, 255});
  engine::SavePng(pf.folder.Dir() + "soft.png", soft);
  // The fractional and negative positions are there for rounding: both ways of drawing have to
  // settle on the same pixels. The overlaps, nested alpha and tint test the order of blending, and
  // the empty frame gives a size of 0 x 0.
  const std::string xml = R"(<movie>
    <bitmap id="red" src="red.png"/>
    <bitmap id="soft" src="soft.png"/>
    <bitmap id="strip" src="pieces/strip.png" frames="3"/>
    <clip id="part"><frame label="a"><image name="skin" bitmap="red"/></frame>
      <frame label="b"><image bitmap="soft" x="0.5"/><shape points="0,0 3,0 3,3" fill="#0000FF80"/></frame></clip>
    <scene name="s">
      <frame label="one"><marker width="6" height="4"/><image bitmap="red" x="1" y="1"/>
        <image bitmap="strip" frame="3" x="4"/><image bitmap="soft" x="3.6" y="2.4" alpha="0.5"/></frame>
      <frame><clip name="arm" symbol="part" label="b" tint="#00FF00"/><image bitmap="soft" x="-1.5" y="-0.5"/>
        <shape points="0.3,0.2 5.7,0.4 2.5,4.9" fill="#FF000080"/></frame>
      <frame><image bitmap="red" x="0.6" y="0.4"/><marker x="0.6" y="0.4" width="2" height="2"/></frame>
      <frame/>
    </scene>
    <scene name="t"><frame><clip symbol="part" x="2" y="1" alpha="0.75"/><image bitmap="soft" x="1" y="1"/></frame></scene>
  </movie>)";
  // Two movies from one manifest: the first keeps its playhead on frame 1 throughout, the second
  // is moved to the frame under test and serves as the reference.
  auto unshown = Parse(xml, pf.folder.Dir());
  auto shown = Parse(xml, pf.folder.Dir());
  ASSERT_TRUE(unshown && shown);
  unshown->SetAlpha(0.9f);  // the clip's own alpha counts in both
  shown->SetAlpha(0.9f);
  // The alpha just set on the movie itself does not end pristineness; changes to what is inside it
  // do.
  ASSERT_TRUE(unshown->Pristine());
  for (int scene = 0; scene < unshown->NumScenes(); ++scene)
    for (int frame = 1; frame <= unshown->SceneFrameCount(scene); ++frame) {
      SCOPED_TRACE(std::to_string(scene) + "/" + std::to_string(frame));
      ASSERT_TRUE(shown->GotoFrameNumber(frame, scene));
      engine::Picture want = shown->Draw();
      engine::IntRect size = unshown->FrameDrawnSize(frame, scene);
      EXPECT_EQ(size.width, want.Width());
      EXPECT_EQ(size.height, want.Height());
      // Leaves a margin of 3 on the left, 2 on top, 4 on the right and 3 below, so that paint
      // outside the rectangle would be seen on any side.
      engine::IntRect at{3, 2, size.width, size.height};
      engine::Picture sheet(size.width + 7, size.height + 5), byNodes = sheet;
      unshown->DrawFrameInto(frame, scene, sheet, at);
      shown->DrawInto(byNodes, at);
      EXPECT_EQ(sheet, byNodes);
      EXPECT_EQ(sheet.Crop(at), want);
      engine::Picture around = sheet;
      // Wipes the rectangle, after which the whole sheet has to equal a blank one.
      around.FillRect(at.x, at.y, at.width, at.height, {});
      EXPECT_EQ(around, engine::Picture(sheet.Width(), sheet.Height()));
    }
  EXPECT_EQ(unshown->CurrentFrameNumber(), 1) << "the playhead stays";
  // Cut by the picture's edges as well: only what lies on it is drawn.
  ASSERT_TRUE(shown->GotoFrameNumber(1, 0));
  // The 6 x 4 frame starts at -2,-1, so a 4 x 3 picture shows its columns 2 to 5 and rows 1 to 3.
  // That is the crop compared below.
  engine::Picture small(4, 3), smallByNodes(4, 3);
  unshown->DrawFrameInto(1, 0, small, {-2, -1, 6, 4});
  shown->DrawInto(smallByNodes, engine::IntRect{-2, -1, 6, 4});
  EXPECT_EQ(small, smallByNodes);
  EXPECT_EQ(small, shown->Draw().Crop({2, 1, 4, 3}));

  // Changes by code end pristineness: an alpha or colour on a child, a nested playhead.
  ASSERT_TRUE(shown->GotoFrameNumber(2, 0));
  // Moving the movie's own playhead is not a change by code in this sense.
  EXPECT_TRUE(shown->Pristine());
  shown->ChildByName("arm")->AsClip()->GotoLabel("a");
  EXPECT_FALSE(shown->Pristine());
  // Scene "t" has no child named "arm", so the changed clip is left behind and the movie counts as
  // pristine again.
  ASSERT_TRUE(shown->GotoFrameNumber(1, 1));
  EXPECT_TRUE(shown->Pristine());
  // The change is two levels down, on the image inside the nested clip, and still counts for the
  // root.
  shown->ChildAt(0)->AsClip()->ChildAt(0)->SetColorTransform(engine::ColorTransform::Tint(0xFF));
  EXPECT_FALSE(shown->Pristine());
}

TEST(Movie, ChangesByCodeStayWithANamedChildAcrossFrames) {
  auto m = Parse(R"(<movie>
    <clip id="leg"><frame label="a"><marker width="1" height="1"/></frame><frame label="b"><marker width="2" height="1"/></frame></clip>
    <scene name="run">
      <frame><clip name="l" symbol="leg"/><clip symbol="leg"/></frame>
      <frame><clip name="l" symbol="leg" x="1"/><clip symbol="leg"/></frame>
      <frame/>
      <frame><clip name="l" symbol="leg"/></frame>
    </scene></movie>)");
  ASSERT_TRUE(m);
  // Looks the child up at each use, so that no pointer is held across a change of frame.
  auto leg = [&] { return m->ChildByName("l")->AsClip(); };
  ASSERT_TRUE(leg()->GotoLabel("b"));
  leg()->SetAlpha(0.25f);
  m->ChildAt(1)->AsClip()->GotoLabel("b");  // unnamed: not carried
  // Both frames place a clip named "l" with the same symbol, and the name is what ties the second
  // to the first.
  ASSERT_TRUE(m->NextFrame());
  EXPECT_EQ(leg()->CurrentLabel(), "b");
  EXPECT_EQ(leg()->Alpha(), 0.25f);
  EXPECT_EQ(leg()->X(), 1);  // the position still follows the frame
  // "b" is frame 2 of the leg, so being back on 1 shows that the unnamed clip started afresh.
  EXPECT_EQ(m->ChildAt(1)->AsClip()->CurrentFrameNumber(), 1);
  // A frame without the child ends it; it comes back fresh.
  ASSERT_TRUE(m->NextFrame());
  // The first step reached the empty frame 3 and this one reaches frame 4, where "l" is placed
  // again.
  ASSERT_TRUE(m->NextFrame());
  EXPECT_EQ(leg()->CurrentLabel(), "a");
  EXPECT_EQ(leg()->Alpha(), 1);
}

TEST(Movie, MalformedManifestsSayWhatAndWhere) {
  // Some cases need a picture that does exist: red.png is 2 x 2, so it can be neither cut into 3
  // equal frames nor give a piece 3 wide.
  PictureFolder pf;
  // Each manifest has one thing wrong and is otherwise kept as short as it can be. In "1O" the
  // second character is a capital letter O, not a zero. Line breaks inside a manifest are there
  // for the cases that check the line number in the message.
  struct Case {
    const char* xml;
    // A fragment that must occur somewhere in the message, so the wording around it may change.
    const char* says;
  } cases[] = {
      {"<movie><scene name='s'><frame>", "not well-formed XML"},
      {"<film/>", "root element must be <movie>"},
      {"<movie/>", "at least one <scene>"},
      {"<movie><scene name='s'/></movie>", "\"s\" has no <frame>"},
      {"<movie><scene name='s'><frame/></scene><scene name='s'><frame/></scene></movie>",
       "scene \"s\" appears twice"},
      {"<movie><scene name='s'>\n<frame><image bitmap='nope'/></frame></scene></movie>",
       "line 2: unknown bitmap \"nope\""},
      {"<movie><scene name='s'><frame><clip symbol='nope'/></frame></scene></movie>",
       "unknown clip \"nope\""},
      {"<movie><bitmap id='b' src='missing.png'/><scene name='s'><frame/></scene></movie>", "cannot read"},
      {"<movie><bitmap id='b' src='../red.png'/><scene name='s'><frame/></scene></movie>",
       "not a path inside"},
      {"<movie><bitmap id='b' src='/etc/passwd'/><scene name='s'><frame/></scene></movie>",
       "not a path inside"},
      {"<movie><bitmap id='b' src='red.png' frames='3'/><scene name='s'><frame/></scene></movie>",
       "equal frames"},
      {"<movie><bitmap id='b' src='red.png' width='3'/><scene name='s'><frame/></scene></movie>",
       "outside red.png"},
      {"<movie><scene name='s'><frame><marker x='1O'/></frame></scene></movie>", "x: \"1O\" is not a number"},
      {"<movie><scene name='s'><frame><marker y='-1e30'/></frame></scene></movie>",
       "y: \"-1e30\" lies outside"},
      {"<movie><scene name='s'><frame><marker width='1000001'/></frame></scene></movie>", "lies outside"},
      {"<movie><scene name='s'><frame><shape points='0,0 4,0 0,3e38'/></frame></scene></movie>",
       "not a list of numbers within"},
      {"<movie><scene name='s'><frame><marker widht='1'/></frame></scene></movie>", "no attribute \"widht\""},
      {"<movie><scene name='s'><frame><sprite/></frame></scene></movie>", "unknown element <sprite>"},
      {"<movie><scene name='s'><frame><shape points='0,0 1,1'/></frame></scene></movie>",
       "at least three points"},
      {"<movie><scene name='s'><frame><shape points='0,0 1,1 2'/></frame></scene></movie>",
       "an x without its y"},
      {"<movie><scene name='s'><frame><marker width='1e30'/></frame></scene></movie>",
       "width: \"1e30\" lies outside"},
      {"<movie><scene name='s'><frame><shape points='0,0 3e9,0 0,1'/></frame></scene></movie>",
       "not a list of numbers within"},
      {"<movie><scene name='s'><frame><marker tint='red'/></frame></scene></movie>", "not a colour"},
      {"<movie><scene name='s'><frame><marker alpha='2'/></frame></scene></movie>", "alpha must lie"},
      {"<movie><clip id='a'><frame><clip symbol='b'/></frame></clip><clip id='b'><frame><clip "
       "symbol='a'/></frame></clip>"
       "<scene name='s'><frame/></scene></movie>",
       "contains itself"},
      {"<movie><clip id='a'><frame/></clip><scene name='s'><frame><clip symbol='a' "
       "label='x'/></frame></scene></movie>",
       "has no label \"x\""},
      {"<movie><clip id='a'><frame/></clip><scene name='s'><frame><clip symbol='a' "
       "frame='2'/></frame></scene></movie>",
       "has no frame 2"},
      {"<movie><clip id='a'><frame/></clip>\n<scene name='s'>\n<frame><clip symbol='a' "
       "frame='2'/></frame></scene></movie>",
       "line 3: clip \"a\" has no frame 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    // Fresh for each case, so a message from the one before cannot satisfy the checks.
    std::string error;
    EXPECT_FALSE(engine::ParseMovie(c.xml, pf.folder.Dir(), "bad", &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // The message opens with the movie name passed to ParseMovie, which tells the reader which
    // manifest is meant.
    EXPECT_TRUE(error.starts_with("bad")) << error;
  }
}

// Levels of clips, each frame holding ten clips of the level below; the root shows the top one.
std::string TenfoldClips(int levels) {
  std::string xml = "<movie><clip id='c0'><frame><marker width='1' height='1'/></frame></clip>";
  for (int i = 1; i <= levels; ++i) {
    // The ten clips are on the second frame and the first is empty. A clip placed without a label
    // or frame starts on the empty one, so a check of what is shown at first would miss the size;
    // the largest frame has to be counted.
    xml += "<clip id='c" + std::to_string(i) + "'><frame/><frame>";
    // Each of the ten counts as a node itself plus what it holds. With 1 node in c0, the levels
    // hold 10 * (1 + 1) = 20, then 210, 2110 and 21110; the root's own clip makes that 21111.
    for (int k = 0; k < 10; ++k) xml += "<clip symbol='c" + std::to_string(i - 1) + "'/>";
    xml += "</frame></clip>";
  }
  return xml + "<scene name='s'><frame><clip symbol='c" + std::to_string(levels) +
         "'/></frame></scene></movie>";
}

// A chain of clips, each holding the one before; the root shows the last.
std::string ClipChain(int length) {
  std::string xml = "<movie><clip id='c1'><frame><marker width='1' height='1'/></frame></clip>";
  // The offset of 1 on each link lets the depth be read off the bounds: a chain of 3 puts the
  // marker at x 2.
  for (int i = 2; i <= length; ++i)
    xml += "<clip id='c" + std::to_string(i) + "'><frame><clip symbol='c" + std::to_string(i - 1) +
           "' x='1'/></frame></clip>";
  return xml + "<scene name='s'><frame><clip symbol='c" + std::to_string(length) +
         "'/></frame></scene></movie>";
}

TEST(Movie, ClipsNestAtMostAHundredDeep) {
  std::string error;
  auto m = engine::ParseMovie(ClipChain(100), "", "chain", &error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->LocalBounds().x, 99);  // the marker, moved one pixel by each of 99 clips
  // One clip more than the longest chain accepted above, so the two calls mark the limit from both
  // sides.
  EXPECT_FALSE(engine::ParseMovie(ClipChain(101), "", "chain", &error));
  EXPECT_NE(error.find("clips nest more than 100 deep"), std::string::npos) << error;
  // Far deeper chains are refused the same way, without walking them to the end.
  EXPECT_FALSE(engine::ParseMovie(ClipChain(20000), "", "chain", &error));
  EXPECT_NE(error.find("clips nest more than 100 deep"), std::string::npos) << error;
}

TEST(Movie, NestedClipsThatMultiplyPastAFrameSizeAreRefused) {
  // Four levels make a frame of 21111 nodes: fine. Five would make one of 211111, and every
  // further level ten times more from a few more bytes of manifest.
  std::string error;
  EXPECT_TRUE(engine::ParseMovie(TenfoldClips(4), "", "deep", &error)) << error;
  EXPECT_FALSE(engine::ParseMovie(TenfoldClips(5), "", "deep", &error));
  EXPECT_NE(error.find("more than 100000 nodes"), std::string::npos) << error;
  // Twelve levels would come to more than two million million nodes, so the refusal has to come
  // from counting and not from building them.
  EXPECT_FALSE(engine::ParseMovie(TenfoldClips(12), "", "deep", &error));
}

TEST(Movie, FileNamesAndKeys) {
  struct Case {
    const char* path;
    const char* file;
    const char* key;
  } cases[] = {
      {"Data/Font/gorb", "Data/Font/gorb.movie.xml", "gorb"},
      {"Data/Font/pixomamoder.movie.xml", "Data/Font/pixomamoder.movie.xml", "pixomamoder"},
      {"Data/Textures/Minigames/mg.sdjgame", "Data/Textures/Minigames/mg.sdjgame.movie.xml", "mg"},
  };
  // MovieFile adds ".movie.xml" unless the path already ends with it; the dot in "mg.sdjgame" is
  // not taken for an extension. MovieKey drops the folders and cuts the file name at its first
  // dot, which turns "mg.sdjgame" into "mg".
  for (const Case& c : cases) {
    EXPECT_EQ(engine::MovieFile(c.path), c.file);
    EXPECT_EQ(engine::MovieKey(c.path), c.key);
  }
}

TEST(Movie, ReadsFromAFileUnderItsName) {
  PictureFolder pf;
  pf.folder.Write("mg.sdjgame.movie.xml",
                  "<movie><bitmap id='r' src='red.png'/><scene name='s'><frame><image "
                  "bitmap='r'/></frame></scene></movie>");
  std::string error;
  // Given without its suffix, like the names in the table above. The bitmap is found beside the
  // manifest, as no separate folder is passed.
  auto m = engine::ReadMovie(pf.folder.Dir() + "mg.sdjgame", &error);
  ASSERT_TRUE(m) << error;
  // The name keeps the part after the dot, which the key would drop.
  EXPECT_EQ(m->MovieName(), "mg.sdjgame");
  EXPECT_EQ(m->Path(), pf.folder.Dir() + "mg.sdjgame.movie.xml");
  auto copy = m->Clone();
  EXPECT_EQ(copy->Draw(), m->Draw());
  EXPECT_EQ(copy->MovieName(), "mg.sdjgame");
}

TEST(Movie, LoadCompletesAtTheNextPumpAlsoOnFailure) {
  PictureFolder pf;
  pf.folder.Write("ok.movie.xml", "<movie><scene name='s'><frame/></scene></movie>");
  pf.folder.Write("broken.movie.xml", "<movie><scene name='s'><frame>");
  engine::Loop loop;
  testsupport::ScopedTraceCapture capture;
  struct Outcome {
    // Kept apart from the movie pointer, because a failed load also calls back, with a null movie.
    bool called = false;
    std::shared_ptr<Movie> movie;
    std::string error;
  } ok, broken, missing;
  // Builds a callback that fills in the given Outcome. It holds a reference, so the Outcome has to
  // live until the loop has run the callback.
  auto into = [](Outcome& o) {
    return [&o](std::shared_ptr<Movie> m, const std::string& e) {
      o.called = true;
      o.movie = std::move(m);
      o.error = e;
    };
  };
  engine::LoadMovie(pf.folder.Dir() + "ok", into(ok), loop);
  engine::LoadMovie(pf.folder.Dir() + "broken", into(broken), loop);
  engine::LoadMovie(pf.folder.Dir() + "missing", into(missing), loop);
  // Even a missing file is not reported from inside LoadMovie: the outcome waits for the loop, so
  // callers see one order of events for success and failure.
  EXPECT_FALSE(ok.called || broken.called || missing.called);
  // One frame is enough to deliver all three results.
  loop.RunFrame();
  EXPECT_TRUE(ok.called && ok.movie && ok.error.empty());
  EXPECT_TRUE(broken.called && !broken.movie);
  EXPECT_NE(broken.error.find("not well-formed"), std::string::npos);
  EXPECT_TRUE(missing.called && !missing.movie);
  auto lines = engine::TakeTraceLines();
  // One line for each failed load, in the order they were requested; the good one leaves no trace.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("[MOVIE NOT LOADED " + pf.folder.Dir() + "broken: ")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("[MOVIE NOT LOADED " + pf.folder.Dir() + "missing: cannot read"))
      << lines[1];
}

}  // namespace
