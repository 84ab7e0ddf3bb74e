#pragma once
// A texture region drawn at its size (nearest sampling, always), tinted by the quad's colour.
#include <memory>

#include "engine/Quad.h"
#include "engine/Texture.h"

namespace engine {

class Image : public Quad {
 public:
  explicit Image(TexturePtr texture);
  static std::shared_ptr<Image> Create(TexturePtr t) { return std::make_shared<Image>(std::move(t)); }
  const TexturePtr& GetTexture() const { return texture_; }
  void SetTexture(TexturePtr t);  // keeps the current size
  void ReadjustSize();            // back to the texture's size
  void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const override;

 protected:
  TexturePtr texture_;
};

}  // namespace engine
