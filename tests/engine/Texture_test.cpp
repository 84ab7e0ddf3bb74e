// Textures, regions and atlases.
#include <gtest/gtest.h>

#include "engine/Display.h"

namespace engine {
namespace {

TEST(Texture, RegionsShareTheRootAndItsVersion) {
  auto root = Texture::FromPicture(Picture(64, 32));
  auto region = Texture::Region(root, {8, 4, 16, 16});
  // Offsets add up through the chain: 8 + 2 gives x = 10 and 4 + 2 gives y = 6, while the width
  // stays the inner region's own 4.
  auto inner = Texture::Region(region, {2, 2, 4, 4});  // relative to its parent region
  EXPECT_EQ(region->Root(), root.get());
  EXPECT_EQ(inner->Root(), root.get());
  EXPECT_EQ(inner->Uid(), root->Uid());
  EXPECT_FLOAT_EQ(inner->Frame().x, 10);
  EXPECT_FLOAT_EQ(inner->Frame().y, 6);
  EXPECT_FLOAT_EQ(inner->Width(), 4);

  // Read through the region but raised through the root below, so a holder of a region alone can
  // notice that the sheet's pixels changed.
  uint64_t v = region->Version();
  root->ReplacePicture(Picture(64, 32, {1, 2, 3, 4}));
  EXPECT_GT(region->Version(), v);
  EXPECT_EQ(region->RootPicture().At(0, 0), (Pixel{1, 2, 3, 4}));

  region->Dispose();  // frees the root's picture, for every region
  EXPECT_TRUE(root->Disposed());
  EXPECT_TRUE(inner->Disposed());
  EXPECT_TRUE(root->RootPicture().Empty());
}

TEST(Texture, RegionIsCutToTheSheet) {
  auto root = Texture::FromPicture(Picture(32, 32));
  // The request covers x 24 to 40 and y -4 to 12. The sheet ends at 32 and starts at 0, which
  // leaves 8 by 12 with the top moved down to 0.
  Rect f = Texture::Region(root, {24, -4, 16, 16})->Frame();
  EXPECT_FLOAT_EQ(f.x, 24);
  EXPECT_FLOAT_EQ(f.y, 0);
  EXPECT_FLOAT_EQ(f.width, 8);
  EXPECT_FLOAT_EQ(f.height, 12);
  // A request wholly off the sheet still gives a region object, only with an empty frame.
  EXPECT_TRUE(Texture::Region(root, {40, 40, 4, 4})->Frame().Empty());
}

TEST(TextureAtlas, RegionsByExactNameAndByPrefixInByteOrder) {
  // The names are listed out of order, so a result in file order would fail the cases below.
  const std::string xml =
      "<TextureAtlas>\n"
      "<SubTexture name='b2' x='0'  y='0' width='2' height='2' />\n"
      "<SubTexture name='b10' x='3'  y='0' width='2' height='2' />\n"
      "<SubTexture name='a_10' x='6'  y='0' width='2' height='2' />\n"
      "<SubTexture name='a_02' x='9'  y='0' width='2' height='2' />\n"
      "<SubTexture name='a_01' x='12'  y='0' width='3' height='2' />\n"
      "<SubTexture name='a' x='0'  y='3' width='5' height='5' />\n"
      "<SubTexture name='B1' x='0'  y='9' width='1' height='1' />\n"
      "</TextureAtlas>";
  std::string error;
  auto atlas = TextureAtlas::FromXml(Texture::FromPicture(Picture(32, 16)), xml, &error);
  ASSERT_TRUE(atlas) << error;

  auto a01 = atlas->GetTexture("a_01");
  ASSERT_TRUE(a01);
  EXPECT_FLOAT_EQ(a01->Frame().x, 12);
  EXPECT_FLOAT_EQ(a01->Width(), 3);
  EXPECT_EQ(atlas->GetTexture("a_0"), nullptr) << "exact names only";
  EXPECT_EQ(atlas->GetTexture("b1"), nullptr) << "case matters";

  struct Case {
    std::string prefix;
    std::vector<std::string> names;
  };
  // Bytes are compared, not numbers or letters: "b10" comes before "b2" because '1' is below '2',
  // and "B1" leads because capitals sort below small letters. A name equal to the prefix counts as
  // a match, and the empty prefix matches every name.
  const std::vector<Case> cases = {
      {"a_", {"a_01", "a_02", "a_10"}},
      {"b", {"b10", "b2"}},
      {"a", {"a", "a_01", "a_02", "a_10"}},
      {"", {"B1", "a", "a_01", "a_02", "a_10", "b10", "b2"}},
      {"c", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(atlas->GetNames(c.prefix), c.names) << c.prefix;
    auto textures = atlas->GetTextures(c.prefix);
    ASSERT_EQ(textures.size(), c.names.size());
    // This compares pointers: both lookups must hand out the same texture object, in the order of
    // GetNames.
    for (size_t i = 0; i < textures.size(); ++i) EXPECT_EQ(textures[i], atlas->GetTexture(c.names[i]));
  }

  atlas->AddRegion("a_03", {0, 0, 1, 1});  // regions added at run time join the order
  EXPECT_EQ(atlas->GetNames("a_"), (std::vector<std::string>{"a_01", "a_02", "a_03", "a_10"}));
}

TEST(TextureAtlas, UnreadableListsGiveAnError) {
  auto sheet = Texture::FromPicture(Picture(4, 4));
  // The three inputs are markup cut short, well-formed XML with another root element, and no text
  // at all.
  for (const std::string& bad :
       {std::string("<TextureAtlas><SubTexture"), std::string("<Atlas/>"), std::string()}) {
    std::string error;
    EXPECT_EQ(TextureAtlas::FromXml(sheet, bad, &error), nullptr) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace engine
