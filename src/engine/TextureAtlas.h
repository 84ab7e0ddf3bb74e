#pragma once
// One texture plus named regions (the TextureAtlas / SubTexture region list).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"

namespace engine {

class TextureAtlas {
 public:
  TextureAtlas(TexturePtr texture) : texture_(std::move(texture)) {}
  // Reads a region list: root TextureAtlas, SubTexture elements with name, x, y, width, height.
  static std::unique_ptr<TextureAtlas> FromXml(TexturePtr texture, const std::string& xml,
                                               std::string* error = nullptr);

  void AddRegion(const std::string& name, Rect region);
  TexturePtr GetTexture(const std::string& name) const;  // exact name; null when absent
  // Every region whose name starts with prefix, in byte order of the names.
  std::vector<TexturePtr> GetTextures(const std::string& prefix = "") const;
  std::vector<std::string> GetNames(const std::string& prefix = "") const;
  const TexturePtr& Texture() const { return texture_; }
  void Dispose();

 private:
  TexturePtr texture_;
  std::map<std::string, TexturePtr> regions_;  // std::map keeps byte order
};

}  // namespace engine
