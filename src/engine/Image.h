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
  // Shows another texture at its own size: SetTexture, then ReadjustSize, without copying the
  // pointer twice.
  void ShowTexture(const TexturePtr& t);
  void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const final;

 protected:
  TexturePtr texture_;  // changed through SetTexture, which forgets the corners below

 private:
  // The region's corners normalised to the root, for the texture and root version they were
  // worked out for: frames rarely change what an image shows.
  mutable const Texture* uvTexture_ = nullptr;
  mutable uint64_t uvVersion_ = 0;
  mutable float uv_[4] = {0, 0, 0, 0};
  // The packed vertex colour for the colour and alpha it was packed from.
  mutable Rgb packedFrom_ = 0;
  mutable float packedAlpha_ = -1;
  mutable uint32_t packed_ = 0;
};

}  // namespace engine
