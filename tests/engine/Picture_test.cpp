#include "engine/Picture.h"

#include <gtest/gtest.h>

#include "engine/Files.h"
#include "support/TempFolder.h"

namespace {

using engine::Picture;
using engine::Pixel;

Picture Sample() {
  Picture p(3, 2);
  p.Set(0, 0, {255, 0, 0, 255});
  p.Set(1, 0, {0, 255, 0, 128});
  p.Set(2, 0, {0, 0, 255, 1});
  p.Set(0, 1, {10, 20, 30, 0});
  p.Set(1, 1, {255, 255, 255, 255});
  p.Set(2, 1, {1, 2, 3, 200});
  return p;
}

TEST(Png, RoundTripsEveryChannelAndAlpha) {
  Picture original = Sample();
  Picture back;
  std::string error;
  ASSERT_TRUE(engine::DecodePng(engine::EncodePng(original), back, &error)) << error;
  EXPECT_EQ(back, original);

  testsupport::TempFolder dir;
  ASSERT_TRUE(engine::SavePng(dir / "tiles/a.png", original, &error)) << error;
  Picture loaded;
  ASSERT_TRUE(engine::LoadPng(dir / "tiles/a.png", loaded, &error)) << error;
  EXPECT_EQ(loaded, original);
}

TEST(Png, BadInputIsAnErrorAndAnEmptyPictureIsNeverSaved) {
  testsupport::TempFolder dir;
  Picture out(1, 1, {1, 1, 1, 1});
  std::string error;
  EXPECT_FALSE(engine::DecodePng("not a png at all", out, &error));
  EXPECT_FALSE(error.empty());
  std::string truncated = engine::EncodePng(Sample()).substr(0, 30);
  EXPECT_FALSE(engine::DecodePng(truncated, out));
  EXPECT_EQ(out, Picture(1, 1, {1, 1, 1, 1}));  // untouched
  EXPECT_FALSE(engine::LoadPng(dir / "missing.png", out, &error));
  EXPECT_NE(error.find("missing.png"), std::string::npos);
  EXPECT_FALSE(engine::SavePng(dir / "empty.png", Picture(), &error));
  EXPECT_FALSE(engine::FileExists(dir / "empty.png"));
}

TEST(Png, AChunkLongerThanTheFileIsRefusedBeforeAnythingIsSizedByIt) {
  std::string png = engine::EncodePng(Sample());
  ASSERT_EQ(png.substr(37, 4), "IDAT");  // signature, IHDR, then the pixels
  for (const char* length : {"\x7F\xFF\xFF\xF0", "\x00\x10\x00\x00"}) {
    std::string claims = png;
    claims.replace(33, 4, length, 4);
    Picture out(1, 1, {1, 1, 1, 1});
    std::string error;
    EXPECT_FALSE(engine::DecodePng(claims, out, &error));
    EXPECT_NE(error.find("a chunk runs past the end"), std::string::npos) << error;
    EXPECT_EQ(out, Picture(1, 1, {1, 1, 1, 1}));
  }
}

// A header is patched in place (the decoder does not check the CRC): width, height, bit depth.
std::string WithHeader(uint32_t width, uint32_t height, uint8_t depth) {
  std::string png = engine::EncodePng(Sample());
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>(v >> (24 - 8 * i));
  };
  put(16, width);
  put(20, height);
  png[24] = static_cast<char>(depth);
  return png;
}

TEST(Png, AHeaderClaimingAHugePictureIsRefusedBeforeDecoding) {
  struct Case {
    uint32_t width, height;
    uint8_t depth;
  };
  // The first wraps the decoder's own buffer arithmetic at 16 bits a channel.
  for (Case c : {Case{16, 16777215, 16}, Case{16385, 1, 8}, Case{1, 16385, 8}, Case{8192, 8193, 8},
                 Case{0x7FFFFFFF, 0x7FFFFFFF, 8}}) {
    Picture out(1, 1, {1, 1, 1, 1});
    std::string error;
    EXPECT_FALSE(engine::DecodePng(WithHeader(c.width, c.height, c.depth), out, &error)) << c.width;
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_EQ(out, Picture(1, 1, {1, 1, 1, 1}));
  }
  // Within the cap the header passes, and the missing pixels are the decoder's to name.
  Picture out;
  std::string error;
  EXPECT_FALSE(engine::DecodePng(WithHeader(64, 64, 8), out, &error));
  EXPECT_EQ(error.find("too large"), std::string::npos) << error;
  EXPECT_TRUE(error.starts_with("not a readable PNG: ")) << error;
  EXPECT_GT(error.size(), std::string("not a readable PNG: ").size());
}

TEST(BlendPixel, IsSourceOverOfStraightAlpha) {
  struct Case {
    Pixel dst, src, out;
  } cases[] = {
      {{0, 0, 255, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}},    // opaque source replaces
      {{0, 0, 255, 255}, {255, 0, 0, 0}, {0, 0, 255, 255}},      // transparent source keeps
      {{0, 0, 255, 255}, {255, 0, 0, 128}, {128, 0, 127, 255}},  // half over opaque
      {{0, 0, 0, 0}, {255, 0, 0, 128}, {255, 0, 0, 128}},        // half over nothing keeps its colour
      {{0, 0, 255, 128}, {255, 0, 0, 128}, {170, 0, 85, 192}},   // half over half
      {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Pixel got = engine::BlendPixel(c.dst, c.src);
    EXPECT_EQ(got, c.out) << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a);
  }
}

// Blend takes a short way over rows that need no arithmetic (every source pixel clear or
// opaque, or the target clear under it); every row must still come out as BlendPixel makes it.
TEST(Picture, BlendGivesBlendPixelOnEveryKindOfRow) {
  const uint8_t alphas[] = {0, 1, 128, 254, 255};
  Picture src(5, 25), dst(5, 25);
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 5; ++x) {
      // Rows 0-4: a clear target; 5-9: a plain source; then every mix of the two alphas.
      uint8_t sa = y < 5 ? alphas[x] : y < 10 ? (x % 2 ? 255 : 0) : alphas[(x + y) % 5];
      uint8_t da = y < 5 ? 0 : alphas[(x * 3 + y) % 5];
      src.Set(x, y, {static_cast<uint8_t>(40 * x), static_cast<uint8_t>(9 * y), 200, sa});
      dst.Set(x, y, {7, static_cast<uint8_t>(50 * x), static_cast<uint8_t>(10 * y), da});
    }
  Picture want = dst;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 5; ++x) want.Set(x, y, engine::BlendPixel(dst.At(x, y), src.At(x, y)));
  dst.Blend(src, {0, 0, 5, 25}, 0, 0);
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(dst.At(x, y), want.At(x, y)) << x << "," << y;
}

TEST(Picture, BlendAndCopyAreClippedToBothPictures) {
  Picture dst(3, 2, {0, 0, 255, 255});
  Picture src(2, 2, {255, 0, 0, 128});
  dst.Blend(src, {0, 0, 2, 2}, 2, -1);  // only src (0,1) lands, on dst (2,0)
  EXPECT_EQ(dst.At(2, 0), (Pixel{128, 0, 127, 255}));
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}})
    EXPECT_EQ(dst.At(x, y), (Pixel{0, 0, 255, 255})) << x << "," << y;

  Picture copy(2, 2);
  copy.Copy(Sample(), {-1, 0, 3, 5}, 0, 0);  // from a rectangle partly outside the source
  EXPECT_EQ(copy.At(0, 0), Pixel{});
  EXPECT_EQ(copy.At(1, 0), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(copy.At(1, 1), (Pixel{10, 20, 30, 0}));
}

TEST(Picture, CropIsClippedToThePicture) {
  Picture p = Sample();
  struct Case {
    engine::IntRect r;
    int w, h;  // 0: nothing left
    Pixel first;
  } cases[] = {
      {{1, 0, 2, 2}, 2, 2, {0, 255, 0, 128}},
      {{-5, -5, 7, 6}, 2, 1, {255, 0, 0, 255}},
      {{2, 1, 10, 10}, 1, 1, {1, 2, 3, 200}},
      {{3, 0, 1, 1}, 0, 0, {}},
      {{0, 0, -1, 2}, 0, 0, {}},
  };
  for (const auto& c : cases) {
    Picture out = p.Crop(c.r);
    if (c.w == 0) {
      EXPECT_TRUE(out.Empty());
      continue;
    }
    EXPECT_EQ(out.Width(), c.w);
    EXPECT_EQ(out.Height(), c.h);
    EXPECT_EQ(out.At(0, 0), c.first);
  }
}

}  // namespace
