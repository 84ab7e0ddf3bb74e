#pragma once
// The cell store of the current map: cells by layer, column and row (negatives allowed) and
// the rules by which cells are placed, removed, destroyed and collapse. The store never draws
// or simulates: it reaches the screen, effects, physics and falling blocks through hooks,
// each optional (an unset hook is skipped).
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "world/MapBit.h"
#include "world/MapSettings.h"
#include "world/Trigger.h"

namespace world {

class Map {
 public:
  using Hook = std::function<void(const MapBitPtr& cell)>;
  // One stored position. The link flag sits beside the pointer so that a lookup of a plain
  // cell never reads the cell itself.
  struct Slot {
    MapBitPtr cell;
    const Bit* bit = nullptr;  // the cell's tile (a cell's tile never changes once it is stored)
    bool link = false;
  };
  // One layer: its positions in blocks of 16 x 16 slots under a small open-addressing hash of
  // block keys. A map fills whole areas, so a block holds many cells: placing a cell rarely adds
  // a hash entry, the neighbours of a cell mostly lie in the block of the last lookup (which is
  // kept), and a walk over the layer goes through memory in order. Blocks never move or leave
  // before the layer goes, so a slot stays where it is while the layer lives.
  class Layer {
   public:
    static constexpr int kBits = 4, kSide = 1 << kBits;
    struct Block {
      int32_t bx = 0, by = 0;  // block column and row: cell >> kBits
      uint32_t count = 0;      // occupied slots
      // Column-major, slot (x mod 16) * 16 + (y mod 16): a column's rows lie side by side.
      std::array<Slot, kSide * kSide> slots{};
    };

    Layer() = default;
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // The stored slot at a position, nullptr when it is empty.
    const Slot* Find(int x, int y) const {
      const Block* b = FindBlock(x >> kBits, y >> kBits);
      if (!b) return nullptr;
      const Slot& s = b->slots[Index(x, y)];
      return s.cell ? &s : nullptr;
    }
    Slot* Find(int x, int y) { return const_cast<Slot*>(static_cast<const Layer&>(*this).Find(x, y)); }
    // The slot of the main cell a link slot belongs to, when that cell still stands at its place.
    const Slot* Main(const Slot& link) const {
      const Slot* s = Find(link.cell->linkX, link.cell->linkY);
      return s && link.cell->LinksTo(s->cell) ? s : nullptr;
    }
    // The tile at a position (a link resolved), nullptr when empty.
    const Bit* Tile(int x, int y) const {
      const Slot* s = Find(x, y);
      if (!s) return nullptr;
      if (!s->link) return s->bit;
      const Slot* main = Main(*s);
      return main ? main->bit : nullptr;
    }
    // What an edge update needs around a position: the tiles (links resolved) of every position
    // at most two steps left, right, up or down from it, tile[2 + dx][2 + dy] for |dx| + |dy| <= 2
    // (the other entries are not set), and the slots of the position and its four neighbours,
    // cross[k] for the k-th of kCross (nullptr when empty).
    static constexpr int kCross[5][2] = {{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    struct Around {
      const Bit* tile[5][5];
      const Slot* cross[5];
    };
    void ReadAround(int x, int y, Around& a) const;
    // Stores `slot` (its cell set) at a position, over whatever was there; returns it in place.
    Slot& Put(int x, int y, Slot slot);
    // Empties a position; nothing when it is empty.
    void Erase(int x, int y);
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Room for about `cells` cells in whole blocks without growing the hash.
    void reserve(size_t cells);
    // How many cells fit in the blocks the hash holds without growing.
    size_t Room() const { return capacity_ / 2 * kSide * kSide; }
    bool heldEdges = false;  // a cell of an edge tile was stored here

    // Every stored position (key, slot), in memory order.
    template <class Fn>
    void ForEach(Fn&& fn) const {
      for (const auto& b : blocks_) VisitBlock(*b, fn);
    }
    template <class Fn>
    void ForEach(Fn&& fn) {
      for (const auto& b : blocks_) VisitBlock(*b, fn);
    }
    // Every block that holds a cell.
    template <class Fn>
    void ForEachBlock(Fn&& fn) {
      for (const auto& b : blocks_)
        if (b->count) fn(*b);
    }
    // The same, the block made last first.
    template <class Fn>
    void ForEachBlockNewestFirst(Fn&& fn) {
      for (auto b = blocks_.rbegin(); b != blocks_.rend(); ++b)
        if ((*b)->count) fn(**b);
    }
    // Every stored position (key, slot) by column, then row.
    template <class Fn>
    void ForEachInOrder(Fn&& fn) const {
      std::vector<const Block*> order = SortedBlocks();
      for (size_t first = 0; first < order.size();) {
        size_t last = first;  // the blocks of one block column, by row
        while (last < order.size() && order[last]->bx == order[first]->bx) ++last;
        for (int i = 0; i < kSide; ++i)
          for (size_t k = first; k < last; ++k)
            for (int j = 0; j < kSide; ++j) {
              const Slot& s = order[k]->slots[i * kSide + j];
              if (s.cell) fn(Key(order[k]->bx * kSide + i, order[k]->by * kSide + j), s);
            }
        first = last;
      }
    }

   private:
    struct Entry {
      uint64_t key = 0;
      Block* block = nullptr;  // nullptr: a free entry
    };
    static int Index(int x, int y) { return (x & (kSide - 1)) << kBits | (y & (kSide - 1)); }
    size_t Home(uint64_t key) const { return (key * 0x9E3779B97F4A7C15ULL) >> shift_; }
    const Block* FindBlock(int bx, int by) const {
      const uint64_t key = Key(bx, by);
      if (last_ && lastKey_ == key) return last_;
      if (!capacity_) return nullptr;
      for (size_t i = Home(key);; i = (i + 1) & (capacity_ - 1)) {
        const Entry& e = table_[i];
        if (!e.block) return nullptr;
        if (e.key == key) {
          lastKey_ = key;
          last_ = e.block;
          return e.block;
        }
      }
    }
    Block& BlockFor(int bx, int by);  // made when missing
    void Grow(size_t capacity);
    std::vector<const Block*> SortedBlocks() const;
    template <class B, class Fn>
    static void VisitBlock(B& b, Fn& fn) {
      if (!b.count) return;
      for (int i = 0; i < kSide * kSide; ++i)
        if (b.slots[i].cell)
          fn(Key(b.bx * kSide + (i >> kBits), b.by * kSide + (i & (kSide - 1))), b.slots[i]);
    }

    std::vector<std::unique_ptr<Block>> blocks_;
    std::unique_ptr<Entry[]> table_;
    size_t capacity_ = 0;  // entries of table_: 0 or a power of two, at least twice the blocks
    int shift_ = 64;
    size_t size_ = 0;
    mutable uint64_t lastKey_ = 0;  // the block of the last lookup
    mutable const Block* last_ = nullptr;
  };

  static std::optional<std::vector<Trigger>> TRIGGERS;
  // Smallest and largest column and row of the collision layer of the map read last (cells).
  static RealPoint POINT_MIN, POINT_MAX;

  static Hook screen_draw;    // a cell placed by the editor, or whose edge code was recomputed
  static Hook screen_delete;  // a cell leaving the store or about to be redrawn
  static Hook fx_destroy;     // a destroyed cell's death effect (the cell is still stored)
  static Hook fzx_destroy;    // a cell's physics body goes; may come twice for one cell
  static Hook fallblock;      // an unsupported falling block leaves (the cell is still stored)

  // Empties the store; the triggers stay.
  static void Clean();
  // The cell at a position, a link cell resolved to its main cell; none when empty.
  //
  // Lookups hand back a reference to the store's own pointer: no reference count changes and
  // no allocation, so physics, bullets and behaviours may call them thousands of times a frame.
  // The reference (and the cell behind it) stays valid while that cell stays in the store: it
  // dangles once the cell is removed, replaced or the store is cleaned. Code that changes the
  // store while it still needs the cell copies it into a MapBitPtr first.
  static const MapBitPtr& GetMapBit(int x, int y, int z) {
    const Layer* layer = FindLayer(z);
    if (!layer) return kNone;
    const Slot* s = layer->Find(x, y);
    if (!s) return kNone;
    return s->link ? ResolveLink(*layer, *s->cell) : s->cell;
  }
  // The tile of the cell at a position (a link resolved), nullptr when empty: the cheapest
  // question to ask of the store, as it reads no cell.
  static const Bit* TileAt(int x, int y, int z) {
    const Layer* layer = FindLayer(z);
    return layer ? layer->Tile(x, y) : nullptr;
  }
  // The collision-layer cell under a pixel point (valid as GetMapBit's).
  static const MapBitPtr& GetChekMapBit(double px, double py);
  // The eight collision-layer cells around a pixel point, clockwise from the one above.
  static std::vector<MapBitPtr> GetNineGrid(double px, double py);
  // Places a new cell of `bit` (nothing for none) and returns it. `img` 0 picks a random
  // alternative. Whatever the new tile covers is dropped first, without hooks. Calls no hook.
  static MapBitPtr SetMapBit(int x, int y, int z, BitPtr bit, bool auto_ = false, int img = 0);
  // SetMapBit with a random alternative for a caller that places many cells and keeps none (the
  // map reader): hands back the store's own pointer to the new cell (valid as GetMapBit's), or
  // nullptr when nothing was placed, so no reference count changes for it.
  static const MapBitPtr* PlaceMapBit(int x, int y, int z, const BitPtr& bit);
  // Removes a cell with its link cells.
  static void DeleteMapBit(MapBitPtr cell);
  // Destroys the cell with the collapse rules (bit none) or gives its position the tile `bit`;
  // then updates the edge codes around it. A cell no longer stored is left alone.
  static void SwitchMapBit(MapBitPtr cell, BitPtr bit, bool fxDestroy = false, bool sideChek = true);
  // The editor's placing and erasing of one cell.
  static void EditorSet(BitPtr bit, int x, int y, int z = MapSettings::CHEK_LAYER);
  static void EditorDelete(int x, int y);
  // The load pass after a map is read or built: load functions, automatic backgrounds and
  // decorations, edge codes.
  static void FlushMap(const Hook& onload = {});

  // The raw store: a position as stored (a link cell stays a link cell); valid as GetMapBit's.
  static const MapBitPtr& RawMapBit(int x, int y, int z);
  static bool HasLayer(int z);
  // Room for `cells` positions on a layer, so that a reader that knows the count fills it
  // without growing it step by step. A layer that does not exist yet gets the room when its
  // first cell comes (until the next Clean).
  static void Reserve(int z, size_t cells);
  static std::vector<int> Layers();  // ascending
  // The same list, kept by the store: valid until a layer is made or the store is cleaned.
  static const std::vector<int>& LayerList() { return layerList_; }
  // The layers that have held a cell of an edge tile since the last Clean, ascending: the only
  // ones whose edge codes a change can touch.
  static const std::vector<int>& EdgeLayerList() { return edgeLayerList_; }
  // The raw cells of a layer, by column, then row.
  static std::vector<MapBitPtr> LayerCells(int z);
  static const std::map<int, Layer>& MAP() { return map_; }
  // A layer of the store, nullptr when it does not exist (valid until the store is cleaned).
  static const Layer* GetLayer(int z) { return FindLayer(z); }
  static size_t CellCount();

  static constexpr uint64_t kSigns = 0x8000000080000000ULL;  // the sign bits of a packed key
  static uint64_t Key(int x, int y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
  }
  // Layers 0 .. kDirectLayers - 1 are found by index, others by a search.
  static constexpr int kDirectLayers = 16;
  // Cell coordinates stay within this distance of 0, so sizes and neighbours never overflow.
  static constexpr int kMaxCoordinate = 1 << 24;

  // Empty store, no triggers, no hooks, the bounds at their start values.
  static void Reset();
  static void ResetBounds();

 private:
  static const MapBitPtr kNone;
  static const Layer* FindLayer(int z) {
    if (static_cast<unsigned>(z) < static_cast<unsigned>(kDirectLayers)) return direct_[z];
    auto it = map_.find(z);
    return it == map_.end() ? nullptr : &it->second;
  }
  static const MapBitPtr& ResolveLink(const Layer& layer, const MapBit& link);
  static void ClearLayers();
  static Slot MakeSlot(MapBitPtr cell);
  static Layer& LayerFor(int z);  // made when missing
  template <class B>
  static const MapBitPtr* Place(int x, int y, int z, B&& bit, bool auto_, int img);
  static bool IsStored(const MapBitPtr& cell);
  static MapBitPtr Resolve(const MapBitPtr& cell);
  static void Put(int x, int y, int z, MapBitPtr cell);
  static void RemoveAt(int x, int y, int z);
  static void DropCovered(int x, int y, int z, int w, int h);
  static void SideGlueWalk(const MapBitPtr& from, int start, int step);
  static void FallingWalk(const MapBitPtr& from, int start, int step);

  static std::map<int, Layer> map_;
  static std::map<int, size_t> reserved_;  // room for layers still to come
  static std::vector<int> layerList_;      // the numbers of map_'s layers, ascending
  static std::vector<int> edgeLayerList_;  // those of them that have held an edge tile
  // The layers of map_ with small numbers, by number (nodes of a std::map never move).
  static std::array<Layer*, kDirectLayers> direct_;
};

}  // namespace world
