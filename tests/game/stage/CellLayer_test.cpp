#include "game/stage/CellLayer.h"

#include <gtest/gtest.h>

#include "engine/Renderer.h"

namespace game {
namespace {

// The quads' top-left corners in drawing order.
std::vector<std::pair<float, float>> Corners(const engine::Sprite& layer) {
  engine::RenderBatch batch;
  layer.Render(batch, {}, 1);
  std::vector<std::pair<float, float>> out;
  for (int q = 0; q < batch.quads; ++q) out.emplace_back(batch.vertices[q * 4].x, batch.vertices[q * 4].y);
  return out;
}

// Cells drawn from the layer's copy must match what the pictures themselves draw, through every
// change of the layer: cells added, replaced and removed, other children moving between them.
TEST(CellLayer, DrawsWhatItsChildrenWouldDraw) {
  auto sheet = engine::Texture::FromPicture(engine::Picture(64, 64));
  auto tile = engine::Texture::Region(sheet, {16, 0, 16, 16});
  auto layer = CellLayer::Create();
  layer->scaleX = layer->scaleY = 2;
  auto cell = [&](const std::string& name, float x, float y) {
    auto image = engine::Image::Create(tile);
    image->name = name;
    image->x = x;
    image->y = y;
    return image;
  };
  auto reference = [&] {
    auto copy = engine::Sprite::Create();
    copy->scaleX = copy->scaleY = 2;
    for (const auto& child : layer->Children()) {
      auto* image = dynamic_cast<engine::Image*>(child.get());
      auto twin = engine::Image::Create(image->GetTexture());
      twin->x = image->x;
      twin->y = image->y;
      twin->pivotX = image->pivotX;
      copy->AddChild(twin);
    }
    return Corners(*copy);
  };
  layer->AddCell(cell("a", 0, 0));
  layer->AddCell(cell("b", 16, 0));
  EXPECT_EQ(Corners(*layer), reference());
  auto particle = engine::Image::Create(tile);
  particle->pivotX = 8;
  layer->AddChild(particle);
  EXPECT_EQ(Corners(*layer), reference());
  particle->x = 100;  // moved by its owner: drawn where it is now
  EXPECT_EQ(Corners(*layer), reference());
  layer->AddCell(cell("a", 32, 16));  // replaced: one "a", at its new place
  EXPECT_EQ(layer->NumChildren(), 3);
  EXPECT_EQ(Corners(*layer), reference());
  layer->RemoveChild(particle.get());
  layer->AddChild(cell("c", 48, 48));  // not a cell: drawn as itself
  EXPECT_EQ(Corners(*layer), reference());
  EXPECT_TRUE(layer->RemoveCell("b"));
  EXPECT_FALSE(layer->RemoveCell("b"));
  EXPECT_EQ(Corners(*layer), reference());
  EXPECT_EQ(Corners(*layer).size(), 2u);
}

}  // namespace
}  // namespace game
