/*
 * Writes a landscape into the map's cells, then has it completed and drawn. Rows grow downwards:
 * the slab lies in the positive rows and the hills rise from row 0 into the negative ones. Later
 * steps read the cells that earlier ones placed, so overhangs, pits, decorations and the start
 * marker depend on their order. Each step also draws from the same chance source, so adding,
 * dropping or moving a draw changes every map that follows from a seed.
 */
#include "editor/LandGenerator.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "editor/Duruzidev.h"
#include "editor/Edik.h"
#include "editor/Editor.h"
#include "editor/EditorMapSettings.h"
#include "engine/Chance.h"
#include "shell/GMS.h"
#include "world/Bits.h"
#include "world/Map.h"
#include "world/MapSettings.h"
#include "world/mapinator/MapperRandom.h"

namespace editor {

namespace {

using world::Map;
using world::MapSettings;

// Absent tiles are let through: an empty name gives no tile, and placing no tile does nothing.
struct Store {
  world::BitPtr Tile(const std::string& name) const {
    return name.empty() ? nullptr : world::Bits::Get(name);
  }
  bool Cell(int x, int y) const { return Map::GetMapBit(x, y, MapSettings::CHEK_LAYER) != nullptr; }
  void Place(const world::BitPtr& bit, int x, int y, int z) const {
    if (bit) Map::SetMapBit(x, y, z, bit);
  }
  void Delete(int x, int y) const { Map::DeleteMapBit(Map::GetMapBit(x, y, MapSettings::CHEK_LAYER)); }
};

}  // namespace

// An empty tile name switches its step off, which is how the city gets only slab and hills.
const LandGenerator::World& LandGenerator::WorldOf(const std::string& name) {
  static const World city{"ground-cityground", "", "", "", "", "bluecity", 0x94DBE9};
  static const World jungle{"ground-jground", "ground-jground", "ground-jback", "brige-bambo",
                            "ground-jundeco", "jungle",         0xF2FFC2};
  static const World snow{"ground-snow",     "ground-snow", "ground-snowback", "ground-snow",
                          "ground-swonrock", "snowforest",  0x9BA4F5};
  if (name == "jungle") return jungle;
  if (name == "snow") return snow;
  return city;
}

void LandGenerator::Generate(const World& world, int W, int A, const std::function<double()>& r) {
  const Store store;
  const int chek = MapSettings::CHEK_LAYER, back = MapSettings::BACKGROUND_LAYER;
  const world::BitPtr main = store.Tile(world.main), over = store.Tile(world.overhang),
                      wall = store.Tile(world.wall), bridge = store.Tile(world.bridge),
                      deco = store.Tile(world.deco);

  // Clear: every cell of every layer; the triggers stay.
  for (int z : Map::Layers())
    for (const world::MapBitPtr& cell : Map::LayerCells(z))
      if (!cell->IsLink()) Map::DeleteMapBit(cell);

  // Slab.
  for (int x = -5; x <= W; ++x)
    for (int y = 1; y < min_a; ++y) store.Place(main, x, y, chek);

  // Hills.
  if (A > 0) {
    // With A = 3 and a draw of 0.5 this is ceil(1.5) = 2, but the first column already starts a
    // new run and may change it.
    int h = static_cast<int>(std::ceil(r() * A));
    int c = 0;
    for (int x = -5; x <= W; ++x) {
      if (c > 0) {
        --c;
      } else {
        // The columns left before the next change of height: for W = 100 between 2 and 11.
        c = 2 + static_cast<int>(std::floor(r() * W * 0.1));
        h += r() > 0.5 ? 1 : -1;
        if (r() > 0.8) h = static_cast<int>(h * (r() * 3));
      }
      // Holds the height in range after the steps and the multiplying above. A height of 0 still
      // fills row 0.
      h = std::clamp(h, 0, A);
      for (int y = -h; y <= 0; ++y) store.Place(main, x, y, chek);
      if (c > 3 && r() > 0.8) h += r() > 0.5 ? 1 : -1;
    }
  }

  // Overhangs, with walls behind them down to the slab's last row.
  if (over) {
    int c = 0, s = 0, t = 0;
    for (int x = 5; x <= W; ++x) {
      if (c > 0) {
        for (int k = 0; k < t; ++k) store.Place(over, x, s - k, chek);
        if (wall)
          for (int y = s; y < min_a; ++y) store.Place(wall, x, y, back);
        // The thickness starts at 2 or more and shrinks only from above 2, so it never falls below
        // 2.
        if (c % 2 == 0 && r() > 0.5) t += (t > 2 && r() > 0.5) ? -1 : 1;
        --c;
      } else {
        c = r() > 0.9 ? static_cast<int>(2 + r() * W * 0.2) : 0;
        if (c > 0) {
          // Measured at x + 1, where the overhang begins. With ground up to row -2 the search
          // stops at -3, and s = -5 leaves rows -3 and -4 open beneath.
          int y = -1;
          while (store.Cell(x + 1, y) || store.Cell(x + 1, y - 1)) --y;
          s = y - 2;
          t = 2 + static_cast<int>(r() * 3);
        }
      }
    }
  }

  // Pits, bridged at the ground of their first column.
  if (bridge) {
    // Above zero, c counts the columns left in a pit; below zero, the distance since the last one.
    // For W = 100 a new pit needs c under -10.
    int c = 0, x = 5, s = 0;
    while (x < W - 10) {
      --c;
      ++x;
      if (c > 0) {
        for (int y = min_a - 1; store.Cell(x, y); --y) store.Delete(x, y);
        store.Place(bridge, x, s, chek);
        store.Delete(x, s - 2);
        store.Delete(x, s - 1);
        if (c == 1) store.Place(main, x + 1, s, chek);
      } else if (c < -W * 0.1 && r() > 0.9) {
        // A column with no ground under it has no level to bridge at: no pit there.
        if (!store.Cell(x + 1, min_a - 1)) continue;
        // The next pass lowers c before using it: a draw of 0.5 gives 4, which makes a pit of 3
        // columns.
        c = static_cast<int>(r() * 3 + 3);
        int y = min_a - 1;
        while (store.Cell(x + 1, y - 1)) --y;
        s = y;
        store.Place(main, x - 1, s, chek);
      }
    }
  }

  // Decorations on the ground's top.
  if (deco) {
    for (int x = 0; x <= W - 1; ++x) {
      if (!store.Cell(x, 0) || !(r() > 0.8)) continue;
      // Searches from the top down, so the highest surface in range gets the decoration: with A =
      // 3 and ground up to row -2 it lands on row -3.
      for (int y = -2 * A + 1; y <= 0; ++y) {
        if (!store.Cell(x, y) && store.Cell(x, y + 1)) {
          store.Place(deco, x, y, chek);
          break;
        }
      }
    }
  }

  // The start marker, one empty cell above the ground of column 0.
  int y = -1;
  while (store.Cell(0, y) || store.Cell(0, y - 1)) --y;
  // Comes last so that a decoration in column 0 counts as ground and the marker goes above it.
  store.Place(store.Tile("bodybits-apoint"), 0, y - 1, chek);
}

LandGenerator::LandGenerator() {
  wide = std::clamp(wide, kMinWide, kMaxWide);
  altitude = std::clamp(altitude, 0, kMaxAltitude);
  const World& world = WorldOf(mainblock);
  if (Editor::mapSettings) Editor::mapSettings->background = world.background;
  if (Editor::st) Editor::st->color = world.color;
  // Unless a test scripts it, the land draws from the run's source.
  Generate(world, wide, altitude, random ? random : std::function<double()>(engine::Draw));
  // Generate leaves the store uncompleted, so this comes between it and the drawing.
  Map::FlushMap();
  Duruzidev::DrawAll();
  if (Editor::EDO) Editor::EDO->Focus(GMS::screenX / 2, GMS::screenY / 2);
}

void LandGenerator::Reset() {
  mainblock = "city";
  wide = 100;
  altitude = 3;
  random = nullptr;
}

}  // namespace editor
