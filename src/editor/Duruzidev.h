#pragma once
// The root of the editor's stage: the editor atlas and its pixel font, one picture layer per map
// layer, and the cell pictures that the cell store's draw and delete hooks ask for.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Display.h"
#include "world/MapBit.h"

namespace editor {

class TouchLayer;

class Duruzidev : public engine::Sprite {
 public:
  static constexpr int kLayers = 7;  // z 0 to 6

  static inline Duruzidev* THIS = nullptr;
  static inline std::unique_ptr<engine::TextureAtlas> atlas;
  static inline std::shared_ptr<engine::BitmapFont> pixomaFont;
  // Seven layer sprites, child index = z; its scale is the zoom, its position the view.
  static inline std::shared_ptr<engine::Sprite> GameLayer;
  static inline std::shared_ptr<TouchLayer> touch;

  Duruzidev();
  ~Duruzidev() override;

  // Builds the atlas, the font, the layers and the touch layer, then opens the map.
  static void Run();
  // Draws (or redraws) the picture of one cell; link cells of larger tiles have none.
  static void DrawMb(const world::MapBitPtr& mb);
  // Removes the picture of one cell; none does nothing.
  static void DeleteMb(const world::MapBitPtr& mb);
  // Every cell of every layer drawn anew.
  static void DrawAll();
  // The picture name of a cell: its tile, "_" and its edge code or its alternative.
  static std::string PictureName(const world::MapBit& mb);

  // The picture of the cell at x, y on a layer, or null; and how many pictures a layer shows.
  static engine::Image* Picture(int z, int x, int y);
  static size_t PictureCount(int z);

  // Disposes the atlas, the font and the layers.
  static void Clean();

 private:
  // Pictures sit in blocks of 16 x 16 cells inside their layer, so that taking one out never
  // walks a whole layer. The store redraws a cell by deleting and drawing it again: a deleted
  // picture is only hidden until the next frame, so that a redraw at once takes it back.
  // These records are value-initialised (all zero) wherever they are made.
  struct CellPicture {
    std::shared_ptr<engine::Image> image;  // none: the cell has no picture
    bool deleted = false;                  // hidden, and gone at the next sweep unless drawn again
    bool queued = false;                   // listed for the next sweep (once, however often it is deleted)
  };
  static constexpr int kBlockBits = 4, kBlockSide = 1 << kBlockBits;
  struct BlockPictures {
    std::shared_ptr<engine::Sprite> sprite;  // made with the block's first picture
    // Column-major, (x mod 16) * 16 + (y mod 16).
    std::array<CellPicture, kBlockSide * kBlockSide> cells;
  };
  struct LayerPictures {
    std::unordered_map<uint64_t, std::unique_ptr<BlockPictures>> blocks;  // by block position
    std::vector<uint64_t> deleted;  // cells deleted since the last sweep
    size_t shown;                   // cells not deleted
    // The block of the last lookup: a redraw visits a cell and its neighbours.
    uint64_t lastKey;
    BlockPictures* last;
  };
  // The picture slot of a cell; nullptr when its block has none and `make` is false.
  static CellPicture* Slot(LayerPictures& layer, int x, int y, bool make) {
    const uint64_t key = BlockKey(x, y);
    BlockPictures* block = layer.last && layer.lastKey == key ? layer.last : FindBlock(layer, key, make);
    return block ? &block->cells[CellIndex(x, y)] : nullptr;
  }
  static size_t CellIndex(int x, int y) {
    return static_cast<size_t>((x & (kBlockSide - 1)) << kBlockBits | (y & (kBlockSide - 1)));
  }
  static uint64_t BlockKey(int x, int y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x >> kBlockBits)) << 32) |
           static_cast<uint32_t>(y >> kBlockBits);
  }
  // The block of a key, made when missing and `make` is set; it becomes the layer's last block.
  static BlockPictures* FindBlock(LayerPictures& layer, uint64_t key, bool make);
  // The slot of the picture DeleteMb hid last, by position: the store redraws a cell by deleting
  // and at once drawing it again, and the draw then finds the slot here.
  // Value-initialised (no slot) wherever it is made.
  struct Hidden {
    CellPicture* slot;
    int x, y, z;
  };
  static inline Hidden hidden_{};
  // The atlas regions of one tile, looked up once.
  struct TilePictures {
    world::BitPtr bit;  // keeps the address the entry is found by
    std::array<engine::TexturePtr, 15> edges;
    std::vector<engine::TexturePtr> masks;
    std::vector<bool> maskLooked;
  };
  // The region a cell shows; valid until the next call.
  static const engine::TexturePtr& Region(const world::MapBit& mb);
  static const engine::TexturePtr* KnownRegion(const world::MapBit& mb);
  // The rarer steps of drawing and deleting, kept apart so the common ones stay short.
  [[gnu::noinline]] static void Draw(const world::MapBitPtr& mb);
  static void Delete(LayerPictures& layer, const world::MapBit& cell, CellPicture* slot);
  [[gnu::noinline]] static void DeleteFar(LayerPictures& layer, const world::MapBit& cell);
  [[gnu::noinline]] static void NoPicture(const world::MapBitPtr& mb);
  [[gnu::noinline]] static void NewPicture(const world::MapBit& mb, LayerPictures& layer, CellPicture& slot,
                                           const engine::TexturePtr& texture);
  [[gnu::noinline]] static void Queue(LayerPictures& layer, CellPicture& slot, int x, int y);
  static inline engine::TexturePtr looked_;  // a region looked up by name, for Region to return
  static void SweepLater();
  static inline std::array<LayerPictures, kLayers> pictures_;
  static inline std::unordered_map<const world::Bit*, TilePictures> regions_;
  // The entries of the two tiles drawn last (entries stay where they are until regions_ is
  // cleared): an edit draws the brush's tile and the tile around it by turns.
  static inline TilePictures* lastRegion_ = nullptr;
  static inline TilePictures* otherRegion_ = nullptr;
  static inline std::set<std::string> missing_;  // regions already reported as missing
  static inline bool sweepPosted_ = false;
};

}  // namespace editor
