/*
 * Turns the cells of the map store into engine images. Run packs the loaded pictures into one
 * atlas, builds a sprite per map layer and hands over to Editor::OnStReady, which installs DrawMb
 * and DeleteMb as the store's hooks. A delete only hides an image and notes its slot in hidden_; a
 * draw that follows at once takes it back, and a sweep posted to the event loop removes what
 * stayed hidden. The state is static, and its caches point into pictures_ and regions_, so they
 * must be reset whenever those are emptied.
 */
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
  // An older root destroyed after a newer one was made must not wipe the newer one's pointer.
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
  // A plain atlas over the same texture stands in when the XML cannot be used, so atlas is never
  // null once Run has passed here; DrawMb draws nothing without one.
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
  // Added in order, so that the child index equals z; NewPicture and Editor::OnStReady fetch a
  // layer by that index.
  for (int z = 0; z < kLayers; ++z) GameLayer->AddChild(engine::Sprite::Create());
  GameLayer->touchable = false;
  GameLayer->scaleX = GameLayer->scaleY = static_cast<float>(Editor::fScale);
  // Records of an earlier run hold images of the old layers and regions of the old atlas, so they
  // go before the first draw. The empty braces also set shown to 0 and last to null.
  for (LayerPictures& layer : pictures_) layer = {};
  regions_.clear();
  lastRegion_ = otherRegion_ = nullptr;
  hidden_ = Hidden{};
  missing_.clear();
  if (THIS) THIS->AddChild(GameLayer);
  touch = std::make_shared<TouchLayer>();
  if (THIS) THIS->AddChild(touch);
  // Must come last: it reads the map and draws it, which needs the atlas and the layers made
  // above.
  Editor::OnStReady();
}

// A tile "wall" with edge code "tl" gives "wall_tl"; with mask 3 and no edge it gives "wall_3". An
// edge tile whose cell has no code yet also falls back to the mask.
std::string Duruzidev::PictureName(const world::MapBit& mb) {
  if (mb.bit->edge && !mb.edge.empty()) return mb.bit->name + "_" + mb.edge.str();
  return mb.bit->name + "_" + std::to_string(mb.mask);
}

namespace {

// The edge codes of the store (MapEdge).
const char* const kEdgeCodes[15] = {"ff", "l",  "r",  "t",  "b",  "tl", "tr", "bl",
                                    "br", "fb", "fr", "fv", "fh", "ft", "fl"};

// The index of a code in kEdgeCodes, -1 for none of them.
[[gnu::always_inline]] inline int EdgeIndex(const std::string& code) {
  // The numbers must follow the order of kEdgeCodes, because Region fills tile.edges in that
  // order. For example "bl" goes through 'b' and 'l' to 7, and kEdgeCodes[7] is "bl".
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

// The same for a cell's code, read from its neighbour bits without its text.
[[gnu::always_inline]] inline int EdgeIndex(world::EdgeCode code) {
  // Indexed by the four neighbour bits: 5 gives 5, the code "tl", and 3 gives 12, the code "fh".
  // The value 15 has no entry in kEdgeCodes and gives -1, which sends the caller to a lookup by
  // name.
  static constexpr int kByBits[16] = {0, 9, 13, 12, 10, 5, 7, 1, 14, 6, 8, 2, 11, 3, 4, -1};
  return kByBits[code.Bits()];
}

}  // namespace

const engine::TexturePtr& Duruzidev::Region(const world::MapBit& mb) {
  if (!lastRegion_ || lastRegion_->bit != mb.bit) {
    // On a change of tile the previous entry moves to otherRegion_. Drawing tiles A, B, A
    // therefore searches regions_ for the first two only; the third finds A in otherRegion_ and
    // the two pointers change places.
    TilePictures* found =
        otherRegion_ && otherRegion_->bit == mb.bit ? otherRegion_ : &regions_[mb.bit.get()];
    otherRegion_ = lastRegion_;
    lastRegion_ = found;
  }
  TilePictures& tile = *lastRegion_;
  // A null bit marks an entry just made by regions_[]. Edge tiles fetch all their edge regions
  // now, so later cells only index the array; masks are looked up one by one when first needed.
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
    // The function returns a reference, so the result is parked in looked_ to outlive the call;
    // the next lookup by name overwrites it.
    return looked_ = atlas->GetTexture(PictureName(mb));
  }
  // Masks outside 0 to 1000 are looked up by name each time. This keeps a negative value from
  // becoming an index and limits the vectors to 1001 entries.
  if (mb.mask < 0 || mb.mask > 1000) return looked_ = atlas->GetTexture(PictureName(mb));
  const size_t m = static_cast<size_t>(mb.mask);
  if (m >= tile.masks.size()) {
    tile.masks.resize(m + 1);
    tile.maskLooked.resize(m + 1, false);
  }
  // The flag records that a lookup was made, not that it succeeded, so a picture the atlas lacks
  // is not searched for again on every draw.
  if (!tile.maskLooked[m]) {
    tile.maskLooked[m] = true;
    engine::TexturePtr t = atlas->GetTexture(PictureName(mb));
    // An animated tile has no still picture: its first frame stands for it.
    if (!t) t = atlas->GetTexture(mb.bit->name + "_00");
    tile.masks[m] = std::move(t);
  }
  return tile.masks[m];
}

Duruzidev::BlockPictures* Duruzidev::FindBlock(LayerPictures& layer, uint64_t key, bool make) {
  BlockPictures* block;
  auto it = layer.blocks.find(key);
  if (it != layer.blocks.end()) {
    block = it->second.get();
  } else {
    // Returning before lastKey and last are touched leaves the layer's cached block in place after
    // a failed lookup.
    if (!make) return nullptr;
    block = layer.blocks.emplace(key, std::make_unique<BlockPictures>()).first->second.get();
  }
  layer.lastKey = key;
  layer.last = block;
  return block;
}

// The region of a cell whose tile is one of the two drawn last and whose picture was looked up
// before: a redraw finds it without a search. nullptr when Region must look.
inline const engine::TexturePtr* Duruzidev::KnownRegion(const world::MapBit& mb) {
  const world::Bit* bit = mb.bit.get();
  if (!lastRegion_ || lastRegion_->bit.get() != bit) {
    if (!otherRegion_ || otherRegion_->bit.get() != bit) return nullptr;
    std::swap(lastRegion_, otherRegion_);
  }
  const TilePictures& tile = *lastRegion_;
  if (bit->edge && !mb.edge.empty()) {
    const int i = EdgeIndex(mb.edge);
    return i >= 0 && tile.edges[static_cast<size_t>(i)] ? &tile.edges[static_cast<size_t>(i)] : nullptr;
  }
  // A negative mask turns into a huge number here, but the test for mask >= 0 comes first in the
  // return, so it is never used as an index.
  const size_t m = static_cast<size_t>(mb.mask);
  return mb.mask >= 0 && m < tile.masks.size() && tile.maskLooked[m] ? &tile.masks[m] : nullptr;
}

// A redraw, the common case, takes no call but into the engine's picture: a cell of a tile drawn
// lately, whose picture DeleteMb has just hidden or which sits in the block of the last lookup.
// Everything else goes the general way.
void Duruzidev::DrawMb(const world::MapBitPtr& mb) {
  const world::MapBit* cell = mb.get();
  if (!cell || cell->isLink || !GameLayer || !atlas) return;
  if (cell->z < 0 || cell->z >= kLayers) return;
  const engine::TexturePtr* known = KnownRegion(*cell);
  if (!known || !*known) [[unlikely]]
    return Draw(mb);
  LayerPictures& layer = pictures_[static_cast<size_t>(cell->z)];
  CellPicture* slot;
  // The slot noted by DeleteMb is tried first, since it needs no block lookup. All three
  // coordinates must match, as the cell drawn may be another one.
  if (hidden_.slot && hidden_.x == cell->x && hidden_.y == cell->y && hidden_.z == cell->z) {
    slot = hidden_.slot;
  } else if (layer.last && layer.lastKey == BlockKey(cell->x, cell->y)) {
    slot = &layer.last->cells[CellIndex(cell->x, cell->y)];
  } else {
    return Draw(mb);
  }
  if (!slot->image) [[unlikely]]
    return Draw(mb);
  // Any successful draw ends the hand-over, even one of a different cell; the hidden cell is then
  // found through its block if it is drawn later.
  hidden_.slot = nullptr;
  // The same cell drawn again: its one picture shows the new region (its name is its
  // position's, already right).
  if (slot->deleted) {
    // queued stays set on purpose: the cell is still listed in layer.deleted, and the sweep passes
    // over it because it is no longer deleted.
    slot->deleted = false;
    slot->image->visible = true;
    ++layer.shown;
  }
  slot->image->ShowTexture(*known);
}

// Relies on the checks in DrawMb: a cell that is not null, z within the layers, and an existing
// GameLayer and atlas. Unlike DrawMb it may search the atlas, make a block and create the image.
void Duruzidev::Draw(const world::MapBitPtr& mb) {
  const world::MapBit* cell = mb.get();
  LayerPictures& layer = pictures_[static_cast<size_t>(cell->z)];
  const engine::TexturePtr& texture = Region(*cell);
  if (!texture) {
    NoPicture(mb);
    return;
  }
  const bool wasHidden = hidden_.slot && hidden_.x == cell->x && hidden_.y == cell->y && hidden_.z == cell->z;
  CellPicture& slot = wasHidden ? *hidden_.slot : *Slot(layer, cell->x, cell->y, true);
  hidden_.slot = nullptr;
  if (!slot.image) {
    NewPicture(*cell, layer, slot, texture);
    return;
  }
  if (slot.deleted) {
    slot.deleted = false;
    slot.image->visible = true;
    ++layer.shown;
  }
  slot.image->ShowTexture(texture);
}

void Duruzidev::NoPicture(const world::MapBitPtr& mb) {
  // The old picture has to go as well, or the cell would keep showing the tile it held before.
  DeleteMb(mb);
  std::string region = PictureName(*mb);
  if (missing_.insert(region).second) engine::Trace("[EDITOR NO PICTURE " + region + "]");
}

void Duruzidev::NewPicture(const world::MapBit& mb, LayerPictures& layer, CellPicture& slot,
                           const engine::TexturePtr& texture) {
  auto image = engine::Image::Create(texture);
  // A cell is 16 units wide at scale 1, so cell 3, -2 lies at 48, -32. Zoom and scrolling act on
  // GameLayer and leave these positions alone.
  image->x = 16.0f * static_cast<float>(mb.x);
  image->y = 16.0f * static_cast<float>(mb.y);
  image->name = mb.Name();
  image->touchable = false;
  BlockPictures& block = *layer.last;  // the block Slot found (a slot without a picture is never hidden)
  // The block's sprite joins the layer with its first image and stays when the sweep empties the
  // block, ready for the next image.
  if (!block.sprite) {
    block.sprite = engine::Sprite::Create();
    block.sprite->touchable = false;
    static_cast<engine::Sprite*>(GameLayer->GetChildAt(mb.z))->AddChild(block.sprite);
  }
  block.sprite->AddChild(image);
  slot.image = std::move(image);
  ++layer.shown;
}

void Duruzidev::DeleteMb(const world::MapBitPtr& mb) {
  const world::MapBit* cell = mb.get();
  if (!cell || cell->z < 0 || cell->z >= kLayers) return;
  LayerPictures& layer = pictures_[static_cast<size_t>(cell->z)];
  if (!layer.last || layer.lastKey != BlockKey(cell->x, cell->y)) [[unlikely]]
    return DeleteFar(layer, *cell);
  Delete(layer, *cell, &layer.last->cells[CellIndex(cell->x, cell->y)]);
}

void Duruzidev::DeleteFar(LayerPictures& layer, const world::MapBit& cell) {
  // With make false, deleting in a block that was never drawn creates nothing; Slot gives null and
  // Delete returns.
  Delete(layer, cell, Slot(layer, cell.x, cell.y, false));
}

inline void Duruzidev::Delete(LayerPictures& layer, const world::MapBit& cell, CellPicture* slot) {
  // A second delete of a hidden cell stops here, so shown is lowered once per picture.
  if (!slot || !slot->image || slot->deleted) return;
  hidden_ = Hidden{slot, cell.x, cell.y, cell.z};
  slot->deleted = true;
  slot->image->visible = false;
  --layer.shown;
  // A cell deleted and redrawn several times before the sweep is queued once. Without an installed
  // engine sweepPosted_ stays false, so each delete tries again to post.
  if (!slot->queued || !sweepPosted_) [[unlikely]]
    Queue(layer, *slot, cell.x, cell.y);
}

void Duruzidev::Queue(LayerPictures& layer, CellPicture& slot, int x, int y) {
  if (!slot.queued) {
    slot.queued = true;
    layer.deleted.push_back(world::Map::Key(x, y));
  }
  SweepLater();
}

void Duruzidev::SweepLater() {
  if (sweepPosted_ || !engine::Installed()) return;
  sweepPosted_ = true;
  // Posted, not run directly, so that the draw following a delete can still reuse the image.
  engine::Get().loop.Post([] {
    sweepPosted_ = false;
    // The loop below may empty the slot hidden_ points to, and a later draw must not take it for a
    // picture that can be shown again.
    hidden_ = Hidden{};
    for (LayerPictures& layer : pictures_) {
      for (uint64_t cell : layer.deleted) {
        // Going through uint32_t to int32_t restores the sign: a half holding 0xFFFFFFFE comes
        // back as -2.
        const int x = static_cast<int32_t>(static_cast<uint32_t>(cell >> 32));
        const int y = static_cast<int32_t>(static_cast<uint32_t>(cell));
        CellPicture* slot = Slot(layer, x, y, false);
        if (!slot || !slot->image) continue;
        // Cleared before the test for deleted, so that a cell drawn again in the meantime can be
        // queued by its next delete.
        slot->queued = false;
        if (!slot->deleted) continue;
        slot->image->RemoveFromParent(true);
        *slot = {};
      }
      layer.deleted.clear();
    }
  });
}

// Adds and refreshes pictures but removes none for cells that have left the store; that is
// DeleteMb's work.
void Duruzidev::DrawAll() {
  // Every cell has its own picture, so the order of drawing does not matter.
  for (const auto& [z, layer] : world::Map::MAP())
    layer.ForEach([](uint64_t, const world::Map::Slot& slot) { DrawMb(slot.cell); });
}

engine::Image* Duruzidev::Picture(int z, int x, int y) {
  if (z < 0 || z >= kLayers) return nullptr;
  const CellPicture* slot = Slot(pictures_[static_cast<size_t>(z)], x, y, false);
  // A hidden picture counts as gone although its image exists until the sweep, which agrees with
  // PictureCount.
  return !slot || slot->deleted ? nullptr : slot->image.get();
}

size_t Duruzidev::PictureCount(int z) {
  return z < 0 || z >= kLayers ? 0 : pictures_[static_cast<size_t>(z)].shown;
}

void Duruzidev::Clean() {
  // Dropping the records also empties the lists of deleted cells, so a sweep still pending finds
  // nothing to do. sweepPosted_ is left alone because that post clears it itself.
  for (LayerPictures& layer : pictures_) layer = {};
  regions_.clear();
  lastRegion_ = otherRegion_ = nullptr;
  hidden_ = Hidden{};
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
  // The atlas goes last, after the images and the font that use its texture.
  if (atlas) {
    atlas->Dispose();
    atlas.reset();
  }
}

void Edik::Focus(double x, double y) {
  if (!Duruzidev::GameLayer) return;
  // Adding 0.5 and taking the floor rounds halves upwards on both sides of zero: 2.5 gives 3 and
  // -2.5 gives -2, where std::round would give -3.
  Duruzidev::GameLayer->x = static_cast<float>(std::floor(x + 0.5));
  Duruzidev::GameLayer->y = static_cast<float>(std::floor(y + 0.5));
}

}  // namespace editor
