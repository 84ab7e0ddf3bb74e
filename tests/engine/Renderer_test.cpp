// The frame batch and the software SDL renderer reading frames back.
#include "engine/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/headless/NullRenderer.h"

namespace engine {
namespace {

// Opaque reference colours, which the pixel tests compare exactly, alpha included.
constexpr Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

// Renders a group of images and colour quads straight into a batch and checks how the quads are
// grouped into draw commands. Regions a1 and a2 share sheetA as their root, so switching between
// them doesn't start a new command, while a different root or an untextured quad does.
TEST(RenderBatch, MergesConsecutiveQuadsOfOneRootTexture) {
  auto sheetA = Texture::FromPicture(Picture(16, 16));
  auto sheetB = Texture::FromPicture(Picture(16, 16));
  auto a1 = Texture::Region(sheetA, {0, 0, 4, 4}), a2 = Texture::Region(sheetA, {4, 0, 4, 4});
  auto b1 = Texture::Region(sheetB, {0, 0, 4, 4});
  struct Case {
    const char* what;
    std::vector<TexturePtr> images;  // null: a colour quad
    // The expected root texture of each command in draw order, with null for a command of colour
    // quads. Returning to an earlier texture opens a new command, so sheetA appears twice in the
    // last two cases: merging across the quads in between would change what is drawn on top.
    std::vector<const Texture*> commands;
  };
  const std::vector<Case> cases = {
      {"one atlas", {a1, a2, a1, a2}, {sheetA.get()}},
      {"texture change", {a1, a2, b1, a1}, {sheetA.get(), sheetB.get(), sheetA.get()}},
      {"colour quads between", {a1, nullptr, nullptr, a2}, {sheetA.get(), nullptr, sheetA.get()}},
  };
  for (const Case& c : cases) {
    auto stage = Stage::Create(10, 10);
    auto group = Sprite::Create();
    stage->AddChild(group);
    for (const TexturePtr& t : c.images) {
      if (t)
        group->AddChild(Image::Create(t));
      else
        group->AddChild(Quad::Create(2, 2, 0x00FF00));
    }
    RenderBatch batch;
    // The group is rendered instead of its stage, so the stage colour adds no quad and the totals
    // below depend on the images alone.
    group->Render(batch, Matrix{}, 1);
    std::vector<const Texture*> got;
    int indices = 0;
    for (const DrawCommand& d : batch.commands) {
      got.push_back(d.texture);
      // Commands must cover the index list without gaps or overlaps: each starts where the
      // previous ones ended. At 4 vertices and 6 indices a quad, the four-image cases end at 16
      // vertices and 24 indices.
      EXPECT_EQ(d.firstIndex, indices) << c.what;
      indices += d.indexCount;
    }
    EXPECT_EQ(got, c.commands) << c.what;
    EXPECT_EQ(batch.quads, static_cast<int>(c.images.size()));
    EXPECT_EQ(batch.vertices.size(), 4 * c.images.size());
    EXPECT_EQ(indices, static_cast<int>(6 * c.images.size()));
  }
}

TEST(RenderBatch, TransformedCornersAndSkippedObjects) {
  auto sheet = Texture::FromPicture(Picture(8, 4));
  auto group = Sprite::Create();
  group->x = 100;
  // The region is the right half of an 8 by 4 sheet, so u runs from 4/8 = 0.5 to 1 and v from 0 to
  // 1.
  auto img = Image::Create(Texture::Region(sheet, {4, 0, 4, 4}));
  img->rotation = static_cast<float>(std::numbers::pi / 2);
  img->scaleX = 2;
  group->AddChild(img);
  auto hidden = Quad::Create(5, 5);
  hidden->visible = false;
  group->AddChild(hidden);
  auto clear = Quad::Create(5, 5);
  clear->alpha = 0;  // hit by touches, but nothing to draw
  group->AddChild(clear);
  // This image's texture stays live, so it is the second of the two quads counted below.
  auto disposed = Image::Create(Texture::Region(sheet, {0, 0, 4, 4}));
  group->AddChild(disposed);
  auto gone = Texture::FromPicture(Picture(2, 2));
  group->AddChild(Image::Create(gone));
  // Disposed after the image was made, so the image still refers to it at render time and must be
  // skipped. With the hidden and the fully clear quad, that leaves two of the five children.
  gone->Dispose();

  RenderBatch batch;
  group->Render(batch, Matrix{}, 1);
  // Fatal on a mismatch, because the vertices are read by index below. A quad's corners come in
  // the order top left, top right, bottom left, bottom right, before the transform.
  ASSERT_EQ(batch.quads, 2);
  const Vertex* v = batch.vertices.data();
  // (0,0) stays at the origin; (4,0) scaled to 8 turns downwards; (0,4) turns left.
  EXPECT_NEAR(v[0].x, 100, 1e-4);
  EXPECT_NEAR(v[1].x, 100, 1e-4);
  EXPECT_NEAR(v[1].y, 8, 1e-4);
  EXPECT_NEAR(v[2].x, 96, 1e-4);
  EXPECT_NEAR(v[2].y, 0, 1e-4);
  EXPECT_FLOAT_EQ(v[0].u, 0.5f);
  EXPECT_FLOAT_EQ(v[3].u, 1.f);
  EXPECT_FLOAT_EQ(v[3].v, 1.f);
}

// An image keeps its corners and colour from frame to frame; each change between frames
// shows in the next one.
TEST(RenderBatch, LaterFramesFollowChangesOfTextureColourAndAlpha) {
  // The objects live through all the steps and changes accumulate, so each row of the table
  // expects the earlier changes to hold too.
  auto sheet = Texture::FromPicture(Picture(8, 4));
  auto other = Texture::FromPicture(Picture(16, 16));
  auto group = Sprite::Create();
  auto img = Image::Create(Texture::Region(sheet, {4, 0, 4, 4}));
  group->AddChild(img);
  auto clip = FrameClip::Create({Texture::Region(sheet, {0, 0, 4, 4}), Texture::Region(sheet, {4, 0, 2, 2})});
  group->AddChild(clip);
  // Starts from an empty batch but renders the same group, so whatever the objects keep between
  // frames is put to use.
  auto frame = [&] {
    RenderBatch batch;
    group->Render(batch, Matrix{}, 1);
    EXPECT_EQ(batch.quads, 2);
    return batch;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    float u0, v1, clipU1;  // the image's first u and last v, the clip's last u
    uint8_t r, a;
  };
  // Texture coordinates are pixel edges divided by the current sheet size. When the sheet grows
  // from 8x4 to 16x8, the image's u0 goes from 4/8 to 4/16 and its last v from 4/4 to 4/8, though
  // its region is unchanged. The last step shows the clip's 2-pixel frame, which ends at (4 +
  // 2)/16 = 0.375. The group's alpha of 0.5 reaches the vertices as 128 and leaves red at 0x33.
  const std::vector<Step> steps = {
      {"first frame", [] {}, 0.5f, 1.f, 0.5f, 255, 255},
      {"same again", [] {}, 0.5f, 1.f, 0.5f, 255, 255},
      {"colour", [&] { img->color = 0x336699; }, 0.5f, 1.f, 0.5f, 0x33, 255},
      {"alpha", [&] { group->alpha = 0.5f; }, 0.5f, 1.f, 0.5f, 0x33, 128},
      {"sheet replaced", [&] { sheet->ReplacePicture(Picture(16, 8)); }, 0.25f, 0.5f, 0.25f, 0x33, 128},
      {"texture set",
       [&] {
         img->SetTexture(Texture::Region(other, {8, 8, 4, 4}));
       },
       0.5f, 0.75f, 0.25f, 0x33, 128},
      {"clip frame", [&] { clip->SetFrameIndex(1); }, 0.5f, 0.75f, 0.375f, 0x33, 128},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    RenderBatch batch = frame();
    const Vertex* v = batch.vertices.data();
    EXPECT_FLOAT_EQ(v[0].u, s.u0);
    EXPECT_FLOAT_EQ(v[3].v, s.v1);
    EXPECT_EQ(v[0].r, s.r);
    EXPECT_EQ(v[3].a, s.a);
    // The image was added first and owns vertices 0 to 3, so vertex 7 is the clip's last corner.
    EXPECT_FLOAT_EQ(v[7].u, s.clipU1);
  }
}

TEST(NullRenderer, BuildsTheFrameAndItsStatistics) {
  auto native = std::make_shared<NativeStage>(64, 64);
  auto gpu = Stage::Create(64, 64, 0x112233);
  native->AddGpuStage(gpu);
  gpu->AddChild(Quad::Create(4, 4));
  NullRenderer r;
  r.Render(*native);
  EXPECT_EQ(r.LastQuads(), 2);  // the stage colour and the quad
  EXPECT_EQ(r.LastDrawCalls(), 1);
  gpu->showStats = true;
  r.Render(*native);
  EXPECT_GT(r.LastQuads(), 3) << "the statistics box is drawn on top";
}

// ---------------------------------------------------------------- software renderer

TEST(Engine, DrawsEachFrameOnlyWhenAsked) {
  Engine e;
  e.stage = std::make_shared<NativeStage>(10, 10);
  e.stage->AddChild(Quad::Create(2, 2));
  auto renderer = std::make_unique<NullRenderer>();
  // Ownership moves to the engine below; this raw pointer stays usable as long as the engine keeps
  // that renderer.
  NullRenderer* drawn = renderer.get();
  e.renderer = std::move(renderer);
  e.drawEveryFrame = false;
  e.RunFrame();
  EXPECT_EQ(drawn->LastQuads(), 0) << "run, not drawn";
  // The loop advances even though nothing was drawn.
  EXPECT_EQ(e.loop.FrameCount(), 1u);
  e.drawEveryFrame = true;
  e.RunFrame();
  EXPECT_EQ(drawn->LastQuads(), 1);
}

// Gives each test a 32x32 renderer without a window and a blue stage covering the whole target, so
// a pixel that nothing else covers reads as blue. A fatal failure in SetUp keeps the test body
// from running.
class SoftwareRenderer : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = CreateSdlRenderer(nullptr, 32, 32);
    ASSERT_TRUE(renderer);
    native = std::make_shared<NativeStage>(32, 32);
    native->color = 0x000000;
    stage = Stage::Create(32, 32, 0x0000FF);
    native->AddGpuStage(stage);
  }
  Picture Frame() {
    renderer->Render(*native);
    Picture p;
    // Non-fatal because a gtest ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(renderer->ReadPixels(p));
    return p;
  }
  std::unique_ptr<Renderer> renderer;
  std::shared_ptr<NativeStage> native;
  std::shared_ptr<Stage> stage;
};

TEST_F(SoftwareRenderer, DrawsAColouredQuadOnTheStageColour) {
  auto q = Quad::Create(8, 4, 0xFF0000);
  q->x = 4;
  q->y = 6;
  stage->AddChild(q);
  Picture p = Frame();
  ASSERT_EQ(p.Width(), 32);
  ASSERT_EQ(p.Height(), 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Edges are half open: 8 by 4 pixels at (4, 6) fill columns 4 to 11 and rows 6 to 9.
      bool inside = x >= 4 && x < 12 && y >= 6 && y < 10;
      ASSERT_EQ(p.At(x, y), inside ? kRed : kBlue) << x << "," << y;
    }
}

TEST_F(SoftwareRenderer, NearestScalingGivesCrispBlocks) {
  Picture pic(2, 2);
  pic.Set(0, 0, kRed);
  pic.Set(1, 0, kGreen);
  pic.Set(0, 1, kWhite);
  pic.Set(1, 1, Pixel{0, 0, 0, 0});  // transparent: the stage shows through
  auto img = Image::Create(Texture::FromPicture(pic));
  stage->AddChild(img);
  struct Case {
    const char* what;
    float scaleX, scaleY;
    bool mirrorX, mirrorY;
  };
  for (const Case& c : {Case{"4x", 4, 4, false, false}, Case{"mirrored", -4, 4, true, false},
                        Case{"upside down", 4, -4, false, true}}) {
    img->scaleX = c.scaleX;
    img->scaleY = c.scaleY;
    // A negative scale draws back from the origin, so the origin moves to 16 and the image still
    // covers 8 to 15: 16 - 2 * 4 = 8.
    img->x = c.mirrorX ? 16 : 8;
    img->y = c.mirrorY ? 16 : 8;
    Picture p = Frame();
    for (int y = 8; y < 16; ++y)
      for (int x = 8; x < 16; ++x) {
        // Mirroring swaps the halves. With mirrorX at x = 8, x < 12 equals the flag, so left is
        // false and the top row expects green.
        bool left = (x < 12) != c.mirrorX, top = (y < 12) != c.mirrorY;
        Pixel want = top ? (left ? kRed : kGreen) : (left ? kWhite : kBlue);
        ASSERT_EQ(p.At(x, y), want) << c.what << " " << x << "," << y;
      }
    // The pixels just outside the block stay blue, so scaling must not bleed over the edges.
    EXPECT_EQ(p.At(7, 8), kBlue) << c.what;
    EXPECT_EQ(p.At(16, 15), kBlue) << c.what;
    EXPECT_EQ(p.At(8, 16), kBlue) << c.what;
  }
}

TEST_F(SoftwareRenderer, ReuploadsOnANewVersionAndAfterALostContext) {
  auto tex = Texture::FromPicture(Picture(4, 4, kRed));
  stage->AddChild(Image::Create(tex));
  EXPECT_EQ(Frame().At(1, 1), kRed);
  tex->ReplacePicture(Picture(4, 4, kGreen));
  EXPECT_EQ(Frame().At(1, 1), kGreen);
  renderer->OnContextLost();
  // The picture isn't supplied again after the loss, so the renderer has to upload it anew from
  // the texture.
  EXPECT_EQ(Frame().At(1, 1), kGreen);
  tex->Dispose();
  // Once the texture is disposed, the image draws nothing and the stage shows.
  EXPECT_EQ(Frame().At(1, 1), kBlue);
}

TEST_F(SoftwareRenderer, GpuStagesInOrderThenNativeObjectsOnTop) {
  auto upper = Stage::Create(16, 32, 0x00FF00);  // covers the left half
  native->AddGpuStage(upper);
  auto overlay = Quad::Create(4, 4, 0xFFFFFF);
  native->AddChild(overlay);
  Picture p = Frame();
  EXPECT_EQ(p.At(1, 1), kWhite);
  EXPECT_EQ(p.At(8, 8), kGreen);
  EXPECT_EQ(p.At(20, 8), kBlue);
  // The quads are the two stage colours and the overlay; having no texture, they merge even across
  // stages.
  EXPECT_EQ(renderer->LastDrawCalls(), 1) << "three colour quads in one command";

  // A snapshot is one stage alone; the last frame stays readable afterwards.
  Picture shot;
  ASSERT_TRUE(renderer->Snapshot(*stage, shot));
  // This pixel is white in the full frame, so blue shows that neither the overlay nor the upper
  // stage got into the snapshot.
  EXPECT_EQ(shot.At(1, 1), kBlue);
  Picture again;
  ASSERT_TRUE(renderer->ReadPixels(again));
  EXPECT_EQ(again, p);
}

TEST_F(SoftwareRenderer, HalfAlphaBlendsOverTheStage) {
  auto q = Quad::Create(4, 4, 0xFF0000);
  q->alpha = 0.5f;
  stage->AddChild(q);
  Pixel px = Frame().At(1, 1);
  // Half red over opaque blue gives about 128 red and 127 blue; the tolerance allows for rounding
  // in the blend.
  EXPECT_NEAR(px.r, 128, 2);
  EXPECT_NEAR(px.b, 127, 2);
}

// A window renderer (the dummy video driver has no GPU: the software fallback) reads the
// last frame back even though it was presented.
TEST(WindowRenderer, FallsBackAndReadsThePresentedFrame) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 24, 16, SDL_WINDOW_HIDDEN);
  ASSERT_TRUE(window) << SDL_GetError();
  {
    // The inner scope destroys the renderer before the window it draws to.
    auto renderer = CreateSdlRenderer(window, 24, 16);
    ASSERT_TRUE(renderer);
    auto native = std::make_shared<NativeStage>(24, 16);
    // No GPU stage is added here, so the native stage's own colour is the background that is read
    // back.
    native->color = 0x00FF00;
    auto q = Quad::Create(4, 4, 0xFF0000);
    q->x = 2;
    native->AddChild(q);
    renderer->Render(*native);
    Picture p;
    ASSERT_TRUE(renderer->ReadPixels(p));
    EXPECT_EQ(p.At(3, 1), kRed);
    EXPECT_EQ(p.At(10, 10), kGreen);
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
