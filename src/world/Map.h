#pragma once
// The cell store of the current map: cells by layer, column and row (negatives allowed) and
// the rules by which cells are placed, removed, destroyed and collapse. The store never draws
// or simulates: it reaches the screen, effects, physics and falling blocks through hooks,
// each optional (an unset hook is skipped).
#include <cstdint>
#include <functional>
#include <map>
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
  using Layer = std::unordered_map<uint64_t, MapBitPtr>;  // packed (column, row) -> cell

  static std::optional<std::vector<Trigger>> TRIGGERS;
  // Smallest and largest column and row of the collision layer of the map read last (cells).
  static RealPoint POINT_MIN, POINT_MAX;

  static Hook screen_draw;    // a cell placed by the editor, or whose edge code was recomputed
  static Hook screen_delete;  // a cell leaving the store or about to be redrawn
  static Hook fx_destroy;     // a destroyed cell's death effect (the cell is still stored)
  static Hook fzx_destroy;    // a cell's physics body goes; may come twice for one cell
  static Hook fallblock;      // an unsupported falling block leaves (the cell is still stored)
  // Uniform numbers in [0, 1) for alternatives and glue chances.
  static std::function<double()> random;

  // Empties the store; the triggers stay.
  static void Clean();
  // The cell at a position, a link cell resolved to its main cell; none when empty.
  static MapBitPtr GetMapBit(int x, int y, int z);
  // The collision-layer cell under a pixel point.
  static MapBitPtr GetChekMapBit(double px, double py);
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

  // The raw store: a position as stored (a link cell stays a link cell).
  static MapBitPtr RawMapBit(int x, int y, int z);
  static bool HasLayer(int z);
  static std::vector<int> Layers();  // ascending
  // The raw cells of a layer, by column, then row.
  static std::vector<MapBitPtr> LayerCells(int z);
  static const std::map<int, Layer>& MAP() { return map_; }
  static size_t CellCount();

  static uint64_t Key(int x, int y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
  }
  // Cell coordinates stay within this distance of 0, so sizes and neighbours never overflow.
  static constexpr int kMaxCoordinate = 1 << 24;

  // Empty store, no triggers, no hooks, the bounds at their start values, a fresh random source.
  static void Reset();
  static void ResetBounds();

 private:
  static bool IsStored(const MapBitPtr& cell);
  static MapBitPtr Resolve(const MapBitPtr& cell);
  static void Put(int x, int y, int z, MapBitPtr cell);
  static void RemoveAt(int x, int y, int z);
  static void DropCovered(int x, int y, int z, int w, int h);
  static void SideGlueWalk(const MapBitPtr& from, int start, int step);
  static void FallingWalk(const MapBitPtr& from, int start, int step);

  static std::map<int, Layer> map_;
};

}  // namespace world
