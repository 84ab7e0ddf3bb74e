#pragma once
// The cell store of the current map: cells by layer, column and row (negatives allowed) and
// the rules by which cells are placed, removed, destroyed and collapse. The store never draws
// or simulates: it reaches the screen, effects, physics and falling blocks through hooks,
// each optional (an unset hook is skipped).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory_resource>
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
  // Packed (column, row) -> cell. The nodes of all layers come from one pool, so they lie close
  // together in memory instead of between the cells, and a lookup touches few cache lines.
  using Layer = std::pmr::unordered_map<uint64_t, Slot>;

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
    auto it = layer->find(Key(x, y));
    if (it == layer->end()) return kNone;
    return it->second.link ? ResolveLink(*layer, *it->second.cell) : it->second.cell;
  }
  // The tile of the cell at a position (a link resolved), nullptr when empty: the cheapest
  // question to ask of the store, as it reads no cell.
  static const Bit* TileAt(int x, int y, int z) {
    const Layer* layer = FindLayer(z);
    if (!layer) return nullptr;
    auto it = layer->find(Key(x, y));
    if (it == layer->end()) return nullptr;
    if (!it->second.link) return it->second.bit;
    const MapBitPtr& main = ResolveLink(*layer, *it->second.cell);
    return main ? main->bit.get() : nullptr;
  }
  // The collision-layer cell under a pixel point (valid as GetMapBit's).
  static const MapBitPtr& GetChekMapBit(double px, double py);
  // The eight collision-layer cells around a pixel point, clockwise from the one above.
  static std::vector<MapBitPtr> GetNineGrid(double px, double py);
  // Places a new cell of `bit` (nothing for none) and returns it. `img` 0 picks a random
  // alternative. Whatever the new tile covers is dropped first, without hooks. Calls no hook.
  static MapBitPtr SetMapBit(int x, int y, int z, BitPtr bit, bool auto_ = false, int img = 0);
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
  // The raw cells of a layer, by column, then row.
  static std::vector<MapBitPtr> LayerCells(int z);
  static const std::map<int, Layer>& MAP() { return map_; }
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
  static bool IsStored(const MapBitPtr& cell);
  static MapBitPtr Resolve(const MapBitPtr& cell);
  static void Put(int x, int y, int z, MapBitPtr cell);
  static void RemoveAt(int x, int y, int z);
  static void DropCovered(int x, int y, int z, int w, int h);
  static void SideGlueWalk(const MapBitPtr& from, int start, int step);
  static void FallingWalk(const MapBitPtr& from, int start, int step);

  static std::pmr::unsynchronized_pool_resource pool_;
  static std::map<int, Layer> map_;
  static std::map<int, size_t> reserved_;  // room for layers still to come
  // The layers of map_ with small numbers, by number (nodes of a std::map never move).
  static std::array<Layer*, kDirectLayers> direct_;
};

}  // namespace world
