// Region lists of a run-time atlas, read onto a 64 x 32 sheet; every region looked up by name
// and by prefix, measured and drawn into a frame batch.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/Display.h"
#include "engine/Renderer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietTrace();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::TexturePtr sheet = engine::Texture::FromPicture(engine::Picture(64, 32, {1, 2, 3, 255}));
  std::string error;
  auto atlas = engine::TextureAtlas::FromXml(sheet, fuzzsupport::Text(data, size), &error);
  if (!atlas) return 0;
  engine::RenderBatch batch;
  for (const std::string& name : atlas->GetNames()) {
    engine::TexturePtr region = atlas->GetTexture(name);
    if (!region) continue;
    atlas->GetTextures(name.substr(0, name.size() / 2));
    auto image = std::make_shared<engine::Image>(region);
    image->LocalBounds();
    image->Render(batch, engine::Matrix(), 1);
  }
  atlas->Dispose();
  return 0;
}
