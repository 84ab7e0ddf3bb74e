#pragma once
// One placed cell of the store.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "world/Bit.h"

namespace world {

// The record every link cell carries: all defaults, so a walk over the raw store that tests a
// cell's tile sees empty space there. Shared; never change it.
const BitPtr& DefaultBit();

// A cell's edge code (MapEdge): which edge picture of its tile it shows, "" for none. Kept as the
// four neighbour bits it comes from, left the highest, in one byte: a map holds hundreds of
// thousands of cells, and the load pass sets the code of each edge cell.
class EdgeCode {
 public:
  EdgeCode() = default;
  // One of the sixteen codes; text that is none of them reads as "".
  explicit EdgeCode(std::string_view code);
  static EdgeCode FromBits(unsigned neighbourBits) {
    EdgeCode c;
    c.bits_ = static_cast<uint8_t>(neighbourBits & 15);
    return c;
  }
  EdgeCode& operator=(std::string_view code) { return *this = EdgeCode(code); }

  unsigned Bits() const { return bits_; }
  bool empty() const { return bits_ == 15; }
  const std::string& str() const;
  operator const std::string&() const { return str(); }

  friend bool operator==(EdgeCode a, EdgeCode b) { return a.bits_ == b.bits_; }
  friend bool operator==(EdgeCode a, std::string_view b) { return a.str() == b; }
  friend std::ostream& operator<<(std::ostream& out, EdgeCode code);

 private:
  uint8_t bits_ = 15;  // "1111": the same tile on every side
};

struct MapBit {
  MapBit() = default;
  explicit MapBit(BitPtr tile) : bit(std::move(tile)) {}

  // The fields are laid out by size, so that a cell takes as little memory as it can: a map holds
  // hundreds of thousands.
  int32_t mask = 0;  // the alternative image shown
  int32_t x = 0, y = 0, z = 0;
  int32_t w = 0, h = 0;  // size in cells
  int32_t damage = 0;
  // For a link cell (a covered position of a larger tile other than its top-left one): where its
  // main cell stands (so a lookup resolves a link with one more lookup and no reference count).
  int32_t linkX = 0, linkY = 0;
  bool auto_ = false;     // an automatic background placed by the store; never written to a map file
  bool topped = false;    // the game put a decal over this collision cell
  bool active = false;    // its sprite is on the screen
  bool isLink = false;    // set once, even if the main cell is gone by now
  EdgeCode edge;          // beside `active`: the load pass sets both
  void* fBody = nullptr;  // the physics body of a collision cell, owned by the physics code
  BitPtr bit = DefaultBit();
  std::weak_ptr<MapBit> link;  // for a link cell, the main cell it belongs to

  // The name of the cell's picture on the screen, "b" + x + "_" + y: made when asked for, as
  // only drawn cells need it.
  std::string Name() const;
  bool IsLink() const { return isLink; }
  // True when `main` is the cell this link belongs to (compares without locking the link).
  bool LinksTo(const std::shared_ptr<MapBit>& main) const {
    return isLink && main && !link.owner_before(main) && !main.owner_before(link);
  }
};

using MapBitPtr = std::shared_ptr<MapBit>;

}  // namespace world
