#include "editor/Duruzidev.h"

#include <cmath>

#include "editor/Edik.h"
#include "editor/Editor.h"
#include "editor/EditorLoader.h"
#include "editor/EditorPacker.h"
#include "editor/TouchLayer.h"
#include "engine/Trace.h"
#include "world/BitsAtlas.h"
#include "world/FontLoader.h"
#include "world/Map.h"

namespace editor {

Duruzidev::Duruzidev() {
  THIS = this;
}

Duruzidev::~Duruzidev() {
  if (THIS == this) THIS = nullptr;
}

void Duruzidev::Run() {
  engine::Movie* font = nullptr;
  if (world::FontLoader::fontmc) {
    auto it = world::FontLoader::fontmc->find("pixomamoder");
    if (it != world::FontLoader::fontmc->end()) font = it->second.get();
  }
  EditorPacker packer(font);
  if (Editor::el) {
    world::BitsAtlas::MakeAtlas(
        Editor::el->sprites,
        [&packer](const engine::Picture& p, const std::string& name) { packer.Place(p, name); });
    world::BitsAtlas::CleanAtlas();
    if (Editor::el->menu) packer.DrawMc(*Editor::el->menu);
  }
  engine::TexturePtr texture = engine::Texture::FromPicture(packer.bitmapdata());
  std::string error;
  atlas = engine::TextureAtlas::FromXml(texture, packer.aXML(), &error);
  if (!atlas) {
    engine::Trace("[EDITOR ATLAS " + error + "]");
    atlas = std::make_unique<engine::TextureAtlas>(texture);
  }
  if (!packer.pixomaF().empty()) {
    pixomaFont = engine::BitmapFont::FromXml(texture, packer.pixomaF(), &error);
    if (pixomaFont)
      engine::RegisterBitmapFont("pixoma", pixomaFont);
    else
      engine::Trace("[EDITOR FONT " + error + "]");
  }
  packer.Clean();

  GameLayer = engine::Sprite::Create();
  for (int z = 0; z < kLayers; ++z) GameLayer->AddChild(engine::Sprite::Create());
  GameLayer->touchable = false;
  GameLayer->scaleX = GameLayer->scaleY = static_cast<float>(Editor::fScale);
  for (LayerPictures& layer : pictures_) layer = {};
  missing_.clear();
  if (THIS) THIS->AddChild(GameLayer);
  touch = std::make_shared<TouchLayer>();
  if (THIS) THIS->AddChild(touch);
  Editor::OnStReady();
}

std::string Duruzidev::PictureName(const world::MapBit& mb) {
  if (mb.bit->edge && !mb.edge.empty()) return mb.bit->name + "_" + mb.edge;
  return mb.bit->name + "_" + std::to_string(mb.mask);
}

void Duruzidev::DrawMb(const world::MapBitPtr& mb) {
  if (!mb || mb->IsLink() || !GameLayer || !atlas) return;
  DeleteMb(mb);
  if (mb->z < 0 || mb->z >= kLayers) return;
  std::string region = PictureName(*mb);
  engine::TexturePtr texture = atlas->GetTexture(region);
  // An animated tile has no still picture: its first frame stands for it.
  if (!texture) texture = atlas->GetTexture(mb->bit->name + "_00");
  if (!texture) {
    if (missing_.insert(region).second) engine::Trace("[EDITOR NO PICTURE " + region + "]");
    return;
  }
  auto image = engine::Image::Create(std::move(texture));
  image->x = 16.0f * static_cast<float>(mb->x);
  image->y = 16.0f * static_cast<float>(mb->y);
  image->name = mb->name;
  image->touchable = false;
  LayerPictures& layer = pictures_[static_cast<size_t>(mb->z)];
  const uint64_t key = world::Map::Key(mb->x >> 4, mb->y >> 4);
  auto& block = layer.blocks[key];
  if (!block) {
    block = engine::Sprite::Create();
    block->touchable = false;
    static_cast<engine::Sprite*>(GameLayer->GetChildAt(mb->z))->AddChild(block);
  }
  block->AddChild(image);
  layer.byName[mb->name] = std::move(image);
}

void Duruzidev::DeleteMb(const world::MapBitPtr& mb) {
  if (!mb || mb->z < 0 || mb->z >= kLayers) return;
  LayerPictures& layer = pictures_[static_cast<size_t>(mb->z)];
  auto it = layer.byName.find(mb->name);
  if (it == layer.byName.end()) return;
  std::shared_ptr<engine::Image> image = std::move(it->second);
  layer.byName.erase(it);
  image->RemoveFromParent(true);
}

void Duruzidev::DrawAll() {
  for (int z : world::Map::Layers())
    for (const world::MapBitPtr& cell : world::Map::LayerCells(z)) DrawMb(cell);
}

engine::Image* Duruzidev::Picture(int z, const std::string& cellName) {
  if (z < 0 || z >= kLayers) return nullptr;
  auto& byName = pictures_[static_cast<size_t>(z)].byName;
  auto it = byName.find(cellName);
  return it == byName.end() ? nullptr : it->second.get();
}

size_t Duruzidev::PictureCount(int z) {
  return z < 0 || z >= kLayers ? 0 : pictures_[static_cast<size_t>(z)].byName.size();
}

void Duruzidev::Clean() {
  for (LayerPictures& layer : pictures_) layer = {};
  missing_.clear();
  if (touch) {
    touch->Close();
    touch.reset();
  }
  if (GameLayer) {
    GameLayer->RemoveFromParent(true);
    GameLayer.reset();
  }
  if (pixomaFont) {
    engine::UnregisterBitmapFont("pixoma");
    pixomaFont.reset();
  }
  if (atlas) {
    atlas->Dispose();
    atlas.reset();
  }
}

void Edik::Focus(double x, double y) {
  if (!Duruzidev::GameLayer) return;
  Duruzidev::GameLayer->x = static_cast<float>(std::floor(x + 0.5));
  Duruzidev::GameLayer->y = static_cast<float>(std::floor(y + 0.5));
}

}  // namespace editor
