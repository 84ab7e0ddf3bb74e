#include "editor/Duruzidev.h"

#include <cmath>

#include "editor/Edik.h"
#include "editor/Editor.h"
#include "editor/EditorLoader.h"
#include "editor/EditorPacker.h"
#include "editor/TouchLayer.h"
#include "engine/Engine.h"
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
  regions_.clear();
  lastRegion_ = nullptr;
  missing_.clear();
  if (THIS) THIS->AddChild(GameLayer);
  touch = std::make_shared<TouchLayer>();
  if (THIS) THIS->AddChild(touch);
  Editor::OnStReady();
}

std::string Duruzidev::PictureName(const world::MapBit& mb) {
  if (mb.bit->edge && !mb.edge.empty()) return mb.bit->name + "_" + mb.edge.str();
  return mb.bit->name + "_" + std::to_string(mb.mask);
}

namespace {

// The edge codes of the store (MapEdge).
const char* const kEdgeCodes[15] = {"ff", "l",  "r",  "t",  "b",  "tl", "tr", "bl",
                                    "br", "fb", "fr", "fv", "fh", "ft", "fl"};

// The index of a code in kEdgeCodes, -1 for none of them.
int EdgeIndex(const std::string& code) {
  if (code.size() == 1) {
    switch (code[0]) {
      case 'l':
        return 1;
      case 'r':
        return 2;
      case 't':
        return 3;
      case 'b':
        return 4;
    }
  } else if (code.size() == 2) {
    const char second = code[1];
    switch (code[0]) {
      case 't':
        return second == 'l' ? 5 : second == 'r' ? 6 : -1;
      case 'b':
        return second == 'l' ? 7 : second == 'r' ? 8 : -1;
      case 'f':
        switch (second) {
          case 'f':
            return 0;
          case 'b':
            return 9;
          case 'r':
            return 10;
          case 'v':
            return 11;
          case 'h':
            return 12;
          case 't':
            return 13;
          case 'l':
            return 14;
        }
    }
  }
  return -1;
}

}  // namespace

const engine::TexturePtr& Duruzidev::Region(const world::MapBit& mb) {
  if (!lastRegion_ || lastRegion_->bit != mb.bit) lastRegion_ = &regions_[mb.bit.get()];
  TilePictures& tile = *lastRegion_;
  if (!tile.bit) {
    tile.bit = mb.bit;
    if (mb.bit->edge) {
      for (int i = 0; i < 15; ++i)
        tile.edges[static_cast<size_t>(i)] = atlas->GetTexture(mb.bit->name + "_" + kEdgeCodes[i]);
    }
  }
  if (mb.bit->edge && !mb.edge.empty()) {
    int i = EdgeIndex(mb.edge);
    if (i >= 0 && tile.edges[static_cast<size_t>(i)]) return tile.edges[static_cast<size_t>(i)];
    return looked_ = atlas->GetTexture(PictureName(mb));
  }
  if (mb.mask < 0 || mb.mask > 1000) return looked_ = atlas->GetTexture(PictureName(mb));
  const size_t m = static_cast<size_t>(mb.mask);
  if (m >= tile.masks.size()) {
    tile.masks.resize(m + 1);
    tile.maskLooked.resize(m + 1, false);
  }
  if (!tile.maskLooked[m]) {
    tile.maskLooked[m] = true;
    engine::TexturePtr t = atlas->GetTexture(PictureName(mb));
    // An animated tile has no still picture: its first frame stands for it.
    if (!t) t = atlas->GetTexture(mb.bit->name + "_00");
    tile.masks[m] = std::move(t);
  }
  return tile.masks[m];
}

Duruzidev::CellPicture* Duruzidev::Slot(LayerPictures& layer, int x, int y, bool make) {
  const uint64_t key = world::Map::Key(x >> kBlockBits, y >> kBlockBits);
  BlockPictures* block = layer.last && layer.lastKey == key ? layer.last : nullptr;
  if (!block) {
    auto it = layer.blocks.find(key);
    if (it != layer.blocks.end()) {
      block = it->second.get();
    } else {
      if (!make) return nullptr;
      block = layer.blocks.emplace(key, std::make_unique<BlockPictures>()).first->second.get();
    }
    layer.lastKey = key;
    layer.last = block;
  }
  return &block->cells[static_cast<size_t>((x & (kBlockSide - 1)) << kBlockBits | (y & (kBlockSide - 1)))];
}

void Duruzidev::DrawMb(const world::MapBitPtr& mb) {
  if (!mb || mb->IsLink() || !GameLayer || !atlas) return;
  if (mb->z < 0 || mb->z >= kLayers) return;
  LayerPictures& layer = pictures_[static_cast<size_t>(mb->z)];
  const engine::TexturePtr& texture = Region(*mb);
  if (!texture) {
    DeleteMb(mb);
    std::string region = PictureName(*mb);
    if (missing_.insert(region).second) engine::Trace("[EDITOR NO PICTURE " + region + "]");
    return;
  }
  CellPicture& slot = *Slot(layer, mb->x, mb->y, true);
  if (slot.image) {
    // The same cell drawn again: its one picture shows the new region.
    if (slot.image->GetTexture() != texture) {
      slot.image->SetTexture(texture);
      slot.image->ReadjustSize();
    }
    if (slot.deleted) {
      slot.deleted = false;
      slot.image->visible = true;
      ++layer.shown;
    }
    return;  // its name is its position's, already right
  }
  auto image = engine::Image::Create(texture);
  image->x = 16.0f * static_cast<float>(mb->x);
  image->y = 16.0f * static_cast<float>(mb->y);
  image->name = mb->Name();
  image->touchable = false;
  BlockPictures& block = *layer.last;  // the block Slot found
  if (!block.sprite) {
    block.sprite = engine::Sprite::Create();
    block.sprite->touchable = false;
    static_cast<engine::Sprite*>(GameLayer->GetChildAt(mb->z))->AddChild(block.sprite);
  }
  block.sprite->AddChild(image);
  slot.image = std::move(image);
  ++layer.shown;
}

void Duruzidev::DeleteMb(const world::MapBitPtr& mb) {
  if (!mb || mb->z < 0 || mb->z >= kLayers) return;
  LayerPictures& layer = pictures_[static_cast<size_t>(mb->z)];
  CellPicture* slot = Slot(layer, mb->x, mb->y, false);
  if (!slot || !slot->image || slot->deleted) return;
  slot->deleted = true;
  slot->image->visible = false;
  --layer.shown;
  if (!slot->queued) {
    slot->queued = true;
    layer.deleted.push_back(world::Map::Key(mb->x, mb->y));
  }
  SweepLater();
}

void Duruzidev::SweepLater() {
  if (sweepPosted_ || !engine::Installed()) return;
  sweepPosted_ = true;
  engine::Get().loop.Post([] {
    sweepPosted_ = false;
    for (LayerPictures& layer : pictures_) {
      for (uint64_t cell : layer.deleted) {
        const int x = static_cast<int32_t>(static_cast<uint32_t>(cell >> 32));
        const int y = static_cast<int32_t>(static_cast<uint32_t>(cell));
        CellPicture* slot = Slot(layer, x, y, false);
        if (!slot || !slot->image) continue;
        slot->queued = false;
        if (!slot->deleted) continue;
        slot->image->RemoveFromParent(true);
        *slot = {};
      }
      layer.deleted.clear();
    }
  });
}

void Duruzidev::DrawAll() {
  // Every cell has its own picture, so the order of drawing does not matter.
  for (const auto& [z, layer] : world::Map::MAP())
    layer.ForEach([](uint64_t, const world::Map::Slot& slot) { DrawMb(slot.cell); });
}

engine::Image* Duruzidev::Picture(int z, int x, int y) {
  if (z < 0 || z >= kLayers) return nullptr;
  const CellPicture* slot = Slot(pictures_[static_cast<size_t>(z)], x, y, false);
  return !slot || slot->deleted ? nullptr : slot->image.get();
}

size_t Duruzidev::PictureCount(int z) {
  return z < 0 || z >= kLayers ? 0 : pictures_[static_cast<size_t>(z)].shown;
}

void Duruzidev::Clean() {
  for (LayerPictures& layer : pictures_) layer = {};
  regions_.clear();
  lastRegion_ = nullptr;
  looked_.reset();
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
