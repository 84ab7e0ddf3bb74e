#pragma once
// One placed cell of the store.
#include <cstdint>
#include <memory>
#include <string>

#include "world/Bit.h"

namespace world {

// The record every link cell carries: all defaults, so a walk over the raw store that tests a
// cell's tile sees empty space there. Shared; never change it.
const BitPtr& DefaultBit();

struct MapBit {
  bool auto_ = false;   // an automatic background placed by the store; never written to a map file
  int32_t mask = 0;     // the alternative image shown
  bool topped = false;  // the game put a decal over this collision cell
  int32_t x = 0, y = 0, z = 0;
  int32_t w = 0, h = 0;   // size in cells
  void* fBody = nullptr;  // the physics body of a collision cell, owned by the physics code
  std::string edge;       // edge code; "" = none
  bool active = false;    // its sprite is on the screen
  // For a link cell (a covered position of a larger tile other than its top-left one): the
  // main cell it belongs to.
  std::weak_ptr<MapBit> link;
  std::string name;  // "b" + x + "_" + y
  int32_t damage = 0;
  BitPtr bit = DefaultBit();

  bool IsLink() const {
    // Set once, even if the main cell is gone by now.
    std::weak_ptr<MapBit> none;
    return link.owner_before(none) || none.owner_before(link);
  }
};

using MapBitPtr = std::shared_ptr<MapBit>;

}  // namespace world
