#include "world/Map.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <new>
#include <utility>

#include "engine/Chance.h"
#include "engine/Trace.h"
#include "world/MapEdge.h"

namespace world {

std::optional<std::vector<Trigger>> Map::TRIGGERS;
RealPoint Map::POINT_MIN, Map::POINT_MAX;
Map::Hook Map::screen_draw, Map::screen_delete, Map::fx_destroy, Map::fzx_destroy, Map::fallblock;
std::map<int, Map::Layer> Map::map_;
std::map<int, size_t> Map::reserved_;
std::vector<int> Map::layerList_;
std::vector<int> Map::edgeLayerList_;
std::array<Map::Layer*, Map::kDirectLayers> Map::direct_{};
const MapBitPtr Map::kNone;

namespace {

// Alternatives and glue chances draw from the run's source.
double Uniform() {
  return engine::Draw();
}

void Call(const Map::Hook& hook, const MapBitPtr& cell) {
  if (hook && cell) hook(cell);
}

// A cell's extent in cells; every cell covers at least its own position.
int Span(int n) {
  return std::max(n, 1);
}

bool InRange(int64_t v) {
  return v >= -Map::kMaxCoordinate && v <= Map::kMaxCoordinate;
}

#if defined(__SANITIZE_ADDRESS__)
#define BLAST_CELL_POOL 0  // the sanitizer sees every cell's own allocation
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BLAST_CELL_POOL 0
#endif
#endif
#ifndef BLAST_CELL_POOL
#define BLAST_CELL_POOL 1
#endif

// Cells come from slabs that the store keeps for the whole run. A map's hundreds of thousands of
// cells are made together and dropped together: handing out each slab front to back keeps the
// cells of a load side by side in memory, and reusing emptied slabs spares the allocator and the
// page faults of fresh memory at the next load. A slab is reused once all its cells are gone.
// Like the store, this is for one thread.
class CellPool {
 public:
  static void* Get(size_t bytes) {
    bytes = Round(bytes);
    if (bytes > kLargest) return ::operator new(bytes);
    if (!current_ || current_->used + bytes > kSlab) NextSlab();
    void* p = reinterpret_cast<std::byte*>(current_) + current_->used;
    current_->used += bytes;
    ++current_->live;
    return p;
  }
  static void Put(void* p, size_t bytes) {
    if (Round(bytes) > kLargest) return ::operator delete(p);
    auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(p) & ~(kSlab - 1));
    if (--slab->live) return;
    slab->used = kHeader;
    if (slab != current_) Spare().push_back(slab);
  }

 private:
  struct Slab {
    size_t live = 0;  // pieces handed out and not yet back
    size_t used = 0;  // bytes from the slab's start, the header included
  };
  static constexpr size_t kSlab = 256 * 1024, kLargest = 4096;
  static constexpr size_t kHeader = (sizeof(Slab) + 15) / 16 * 16;
  // Pieces keep the alignment of a pointer, all a cell with its counts needs: a cell of 104
  // bytes takes 104, not 112.
  static constexpr size_t kAlign = alignof(void*);
  static size_t Round(size_t bytes) { return (bytes + kAlign - 1) / kAlign * kAlign; }
  static void NextSlab() {
    if (!Spare().empty()) {
      current_ = Spare().back();
      Spare().pop_back();
      return;
    }
    // Slabs are never given back; the list keeps them reachable.
    void* memory = ::operator new (kSlab, std::align_val_t{kSlab});
    current_ = new (memory) Slab{0, kHeader};
    All().push_back(current_);
  }
  // The lists are never destroyed: a cell may still be let go of while the program ends (a body
  // in a static list holding the cell beside it), after the statics of this file are gone.
  static std::vector<Slab*>& Spare() {
    static auto* spare = new std::vector<Slab*>;
    return *spare;
  }
  static std::vector<Slab*>& All() {
    static auto* all = new std::vector<Slab*>;
    return *all;
  }
  static inline Slab* current_ = nullptr;
};

template <class T>
struct CellAllocator {
  using value_type = T;
  CellAllocator() = default;
  template <class U>
  CellAllocator(const CellAllocator<U>&) {}
  T* allocate(size_t n) {
    static_assert(alignof(T) <= alignof(void*));
    return static_cast<T*>(CellPool::Get(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) { CellPool::Put(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const CellAllocator<U>&) const {
    return true;
  }
};

template <class... Args>
MapBitPtr NewCell(Args&&... args) {
#if BLAST_CELL_POOL
  return std::allocate_shared<MapBit>(CellAllocator<MapBit>(), std::forward<Args>(args)...);
#else
  return std::make_shared<MapBit>(std::forward<Args>(args)...);
#endif
}

}  // namespace

std::string MapBit::Name() const {
  char name[32] = "b";  // "b", two numbers of at most 11 characters and "_"
  char* end = std::to_chars(name + 1, name + 12, x).ptr;
  *end = '_';
  end = std::to_chars(end + 1, end + 12, y).ptr;
  return std::string(name, end);
}

const BitPtr& DefaultBit() {
  static const BitPtr bit = std::make_shared<Bit>();
  return bit;
}

void Map::Layer::Grow(size_t capacity) {
  std::unique_ptr<Entry[]> old = std::move(table_);
  const size_t oldCapacity = capacity_;
  table_ = std::make_unique<Entry[]>(capacity);
  capacity_ = capacity;
  shift_ = 64 - std::countr_zero(capacity);
  for (size_t i = 0; i < oldCapacity; ++i) {
    if (!old[i].block) continue;
    size_t at = Home(old[i].key);
    while (table_[at].block) at = (at + 1) & (capacity_ - 1);
    table_[at] = old[i];
  }
}

void Map::Layer::reserve(size_t cells) {
  const size_t blocks = cells / (kSide * kSide) + 1;
  size_t capacity = std::max<size_t>(capacity_, 4);
  while (capacity < blocks * 2) capacity *= 2;
  if (capacity != capacity_) Grow(capacity);
  blocks_.reserve(blocks);
}

Map::Layer::Block& Map::Layer::BlockFor(int bx, int by) {
  if (const Block* b = FindBlock(bx, by)) return *const_cast<Block*>(b);
  if ((blocks_.size() + 1) * 2 > capacity_) Grow(std::max<size_t>(capacity_ * 2, 4));
  auto block = std::make_unique<Block>();
  block->bx = bx;
  block->by = by;
  const uint64_t key = Key(bx, by);
  size_t at = Home(key);
  while (table_[at].block) at = (at + 1) & (capacity_ - 1);
  table_[at] = {key, block.get()};
  blocks_.push_back(std::move(block));
  lastKey_ = key;
  last_ = blocks_.back().get();
  return *blocks_.back();
}

Map::Slot& Map::Layer::Put(int x, int y, Slot slot) {
  Block& b = BlockFor(x >> kBits, y >> kBits);
  Slot& at = b.slots[Index(x, y)];
  if (!at.cell) {
    ++b.count;
    ++size_;
  }
  at = std::move(slot);
  return at;
}

void Map::Layer::Erase(int x, int y) {
  const Block* found = FindBlock(x >> kBits, y >> kBits);
  if (!found) return;
  Block& b = *const_cast<Block*>(found);
  Slot& at = b.slots[Index(x, y)];
  if (!at.cell) return;
  at = Slot{};
  --b.count;
  --size_;
}

void Map::Layer::ReadAround(int x, int y, Around& a) const {
  // A plain cell's slot names its tile; an empty slot and a link slot name none.
  auto tileOf = [this](const Slot& s) -> const Bit* {
    if (s.bit || !s.link) [[likely]]
      return s.bit;
    const Slot* main = Main(s);
    return main ? main->bit : nullptr;
  };
  const int lx = x & (kSide - 1), ly = y & (kSide - 1);
  const Block* b =
      lx >= 2 && lx < kSide - 2 && ly >= 2 && ly < kSide - 2 ? FindBlock(x >> kBits, y >> kBits) : nullptr;
  if (b) {
    // All thirteen positions lie in the block of (x, y): each is read at its offset.
    const Slot* at = &b->slots[Index(x, y)];
    auto read = [&](int dx, int dy) { a.tile[2 + dx][2 + dy] = tileOf(at[dx * kSide + dy]); };
    auto cross = [&](int k) {
      const Slot& s = at[kCross[k][0] * kSide + kCross[k][1]];
      a.cross[k] = s.cell ? &s : nullptr;
    };
    read(-2, 0);
    read(-1, -1), read(-1, 0), read(-1, 1);
    read(0, -2), read(0, -1), read(0, 0), read(0, 1), read(0, 2);
    read(1, -1), read(1, 0), read(1, 1);
    read(2, 0);
    cross(0), cross(1), cross(2), cross(3), cross(4);
    return;
  }
  // Near a block's border (or in no block): each position is looked up.
  for (int dx = -2; dx <= 2; ++dx) {
    const int reach = 2 - (dx < 0 ? -dx : dx);
    for (int dy = -reach; dy <= reach; ++dy) {
      const Slot* s = Find(x + dx, y + dy);
      a.tile[2 + dx][2 + dy] = s ? tileOf(*s) : nullptr;
    }
  }
  for (int k = 0; k < 5; ++k) a.cross[k] = Find(x + kCross[k][0], y + kCross[k][1]);
}

std::vector<const Map::Layer::Block*> Map::Layer::SortedBlocks() const {
  std::vector<const Block*> order;
  order.reserve(blocks_.size());
  for (const auto& b : blocks_)
    if (b->count) order.push_back(b.get());
  std::sort(order.begin(), order.end(),
            [](const Block* a, const Block* b) { return a->bx != b->bx ? a->bx < b->bx : a->by < b->by; });
  return order;
}

void Map::ClearLayers() {
  direct_.fill(nullptr);
  map_.clear();
  reserved_.clear();
  layerList_.clear();
  edgeLayerList_.clear();
}

void Map::Clean() {
  ClearLayers();
}

void Map::ResetBounds() {
  POINT_MIN = {2147483647.0, 2147483647.0};
  POINT_MAX = {-2147483648.0, -2147483648.0};
}

void Map::Reset() {
  ClearLayers();
  TRIGGERS.reset();
  ResetBounds();
  screen_draw = screen_delete = fx_destroy = fzx_destroy = fallblock = nullptr;
}

const MapBitPtr& Map::RawMapBit(int x, int y, int z) {
  const Layer* layer = FindLayer(z);
  if (!layer) return kNone;
  const Slot* s = layer->Find(x, y);
  return s ? s->cell : kNone;
}

// The main cell a link belongs to, when it is still stored at its place.
const MapBitPtr& Map::ResolveLink(const Layer& layer, const MapBit& link) {
  const Slot* s = layer.Find(link.linkX, link.linkY);
  return s && link.LinksTo(s->cell) ? s->cell : kNone;
}

MapBitPtr Map::Resolve(const MapBitPtr& cell) {
  if (!cell || !cell->IsLink()) return cell;
  const Layer* layer = FindLayer(cell->z);
  return layer ? ResolveLink(*layer, *cell) : nullptr;
}

bool Map::IsStored(const MapBitPtr& cell) {
  return cell && RawMapBit(cell->x, cell->y, cell->z) == cell;
}

const MapBitPtr& Map::GetChekMapBit(double px, double py) {
  const double cx = std::floor(px / 16), cy = std::floor(py / 16);
  // Also false for NaN: a point far outside every map finds nothing.
  if (!(std::fabs(cx) <= kMaxCoordinate && std::fabs(cy) <= kMaxCoordinate)) return kNone;
  return GetMapBit(static_cast<int>(cx), static_cast<int>(cy), MapSettings::CHEK_LAYER);
}

std::vector<MapBitPtr> Map::GetNineGrid(double px, double py) {
  static const int kAround[8][2] = {{0, -16}, {16, -16}, {16, 0},  {16, 16},
                                    {0, 16},  {-16, 16}, {-16, 0}, {-16, -16}};
  std::vector<MapBitPtr> out;
  out.reserve(8);
  for (const auto& d : kAround) out.push_back(GetChekMapBit(px + d[0], py + d[1]));
  return out;
}

Map::Layer& Map::LayerFor(int z) {
  const bool direct = static_cast<unsigned>(z) < static_cast<unsigned>(kDirectLayers);
  if (direct && direct_[z]) return *direct_[z];
  auto [it, fresh] = map_.try_emplace(z);
  Layer& layer = it->second;
  if (direct) direct_[z] = &layer;
  if (fresh) {
    layerList_.insert(std::lower_bound(layerList_.begin(), layerList_.end(), z), z);
    if (auto room = reserved_.find(z); room != reserved_.end()) {
      layer.reserve(room->second);
      reserved_.erase(room);
    }
  }
  return layer;
}

Map::Slot Map::MakeSlot(MapBitPtr cell) {
  const bool link = cell->isLink;
  const Bit* bit = link ? nullptr : cell->bit.get();
  return Slot{std::move(cell), bit, link};
}

void Map::Put(int x, int y, int z, MapBitPtr cell) {
  LayerFor(z).Put(x, y, MakeSlot(std::move(cell)));
}

void Map::Reserve(int z, size_t cells) {
  if (auto it = map_.find(z); it != map_.end())
    it->second.reserve(std::max(cells, it->second.size()));
  else
    reserved_[z] = cells;
}

void Map::RemoveAt(int x, int y, int z) {
  auto layer = map_.find(z);
  if (layer == map_.end()) return;
  layer->second.Erase(x, y);
}

// Drops, without hooks, every tile that has a position in the rectangle, with all its positions,
// so no link cell is ever left pointing at a tile that is gone.
void Map::DropCovered(int x, int y, int z, int w, int h) {
  for (int i = 0; i < w; ++i) {
    for (int j = 0; j < h; ++j) {
      const MapBitPtr& raw = RawMapBit(x + i, y + j, z);
      if (!raw) continue;
      MapBitPtr owner = raw->IsLink() ? raw->link.lock() : raw;
      if (owner && IsStored(owner)) {
        for (int a = 0; a < Span(owner->w); ++a)
          for (int b = 0; b < Span(owner->h); ++b) {
            const MapBitPtr& at = RawMapBit(owner->x + a, owner->y + b, z);
            if (at == owner || (at && at->LinksTo(owner))) RemoveAt(owner->x + a, owner->y + b, z);
          }
      }
      RemoveAt(x + i, y + j, z);  // a link whose tile is already gone
    }
  }
}

template <class B>
const MapBitPtr* Map::Place(int x, int y, int z, B&& bit, bool auto_, int img) {
  if (!bit) return nullptr;
  const Bit& tile = *bit;
  const int cw = tile.w / 16, ch = tile.h / 16;
  if (!InRange(x) || !InRange(y) || !InRange(static_cast<int64_t>(x) + Span(cw)) ||
      !InRange(static_cast<int64_t>(y) + Span(ch))) {
    engine::Trace("[MAP CELL OUT OF RANGE " + tile.name + " " + std::to_string(x) + "," + std::to_string(y) +
                  "]");
    return nullptr;
  }
  MapBitPtr cell = NewCell(std::forward<B>(bit));
  cell->auto_ = auto_;
  cell->x = x;
  cell->y = y;
  cell->z = z;
  cell->w = cw;
  cell->h = ch;
  if (img != 0)
    cell->mask = img;
  else if (tile.alternative > 1)
    cell->mask = std::min(static_cast<int>(std::floor(tile.alternative * Uniform())), tile.alternative - 1);

  const int w = Span(cw), h = Span(ch);
  Layer& layer = LayerFor(z);
  if (tile.edge && !layer.heldEdges) {
    layer.heldEdges = true;
    edgeLayerList_.insert(std::lower_bound(edgeLayerList_.begin(), edgeLayerList_.end(), z), z);
  }
  if (w == 1 && h == 1) {
    // The common case: one position, usually empty or holding another one-cell tile, which is
    // simply replaced. The slot's tile tells the size of what is there.
    const Slot* at = layer.Find(x, y);
    if (at && (at->link || Span(at->bit->w / 16) > 1 || Span(at->bit->h / 16) > 1))
      DropCovered(x, y, z, 1, 1);
    return &layer.Put(x, y, Slot{std::move(cell), &tile, false}).cell;
  }
  DropCovered(x, y, z, w, h);
  for (int i = 0; i < w; ++i) {
    for (int j = 0; j < h; ++j) {
      if (i == 0 && j == 0) continue;
      auto link = NewCell();
      link->x = x + i;
      link->y = y + j;
      link->z = z;
      link->link = cell;
      link->isLink = true;
      link->linkX = x;
      link->linkY = y;
      Put(x + i, y + j, z, std::move(link));
    }
  }
  return &layer.Put(x, y, Slot{std::move(cell), &tile, false}).cell;
}

MapBitPtr Map::SetMapBit(int x, int y, int z, BitPtr bit, bool auto_, int img) {
  const MapBitPtr* cell = Place(x, y, z, std::move(bit), auto_, img);
  return cell ? *cell : nullptr;
}

const MapBitPtr* Map::PlaceMapBit(int x, int y, int z, const BitPtr& bit) {
  return Place(x, y, z, bit, false, 0);
}

void Map::DeleteMapBit(MapBitPtr cell) {
  cell = cell && cell->IsLink() ? cell->link.lock() : cell;
  if (!cell) return;
  Call(fzx_destroy, cell);
  Call(screen_delete, cell);
  // Only the positions that still belong to this cell: another cell may have taken one since.
  for (int i = 0; i < Span(cell->w); ++i) {
    for (int j = 0; j < Span(cell->h); ++j) {
      const MapBitPtr& at = RawMapBit(cell->x + i, cell->y + j, cell->z);
      if (at == cell || (at && at->LinksTo(cell))) RemoveAt(cell->x + i, cell->y + j, cell->z);
    }
  }
}

void Map::SideGlueWalk(const MapBitPtr& from, int start, int step) {
  std::vector<MapBitPtr> collected;
  for (int x = start; InRange(x); x += step) {
    MapBitPtr c = GetMapBit(x, from->y, from->z);
    if (!c || !c->bit->solid) break;
    if (!c->bit->glue_sides) return;  // anchored: the row stays whole
    if (collected.empty() || collected.back() != c) collected.push_back(c);
  }
  for (const MapBitPtr& c : collected) SwitchMapBit(c, nullptr, true, false);
}

void Map::FallingWalk(const MapBitPtr& from, int start, int step) {
  std::vector<MapBitPtr> collected;
  for (int x = start; InRange(x); x += step) {
    MapBitPtr c = GetMapBit(x, from->y, from->z);
    if (!c || !c->bit->fallingblock || GetMapBit(x, c->y + Span(c->h), from->z)) break;
    if (collected.empty() || collected.back() != c) collected.push_back(c);
  }
  for (const MapBitPtr& c : collected) {
    if (!IsStored(c)) continue;
    Call(fallblock, c);
    SwitchMapBit(c, nullptr, false, false);
  }
}

void Map::SwitchMapBit(MapBitPtr cell, BitPtr bit, bool fxDestroy, bool sideChek) {
  // A destroyed cell takes the cell glued on top of it along, which takes its own, and so on up
  // the column; each goes before the one below it is removed. The column is walked in a loop, as
  // a map may stack more glued cells than calls can nest: `column` holds the cells destroyed so
  // far, lowest first, waiting for their removal, which then runs from the top down.
  std::vector<MapBitPtr> column;
  while (true) {
    cell = Resolve(cell);
    // A cell taken out meanwhile (by an earlier step of a collapse, or held by a caller since an
    // old lookup) must not destroy whatever lies at its position now.
    if (!IsStored(cell)) break;
    const int x = cell->x, y = cell->y, z = cell->z;
    Call(fzx_destroy, cell);
    if (fxDestroy) Call(fx_destroy, cell);

    if (bit) {  // only ever the first cell: the ones above are destroyed
      SetMapBit(x, y, z, bit);
      MapEdge::SwitchChek(x, y);
      return;
    }
    if (sideChek) {
      const int right = x + Span(cell->w);
      if (MapBitPtr left = GetMapBit(x - 1, y, z); left && left != cell) {
        if (left->bit->glue_sides) SideGlueWalk(cell, x - 1, -1);
        if (left->bit->fallingblock) FallingWalk(cell, x - 1, -1);
      }
      if (MapBitPtr r = GetMapBit(right, y, z); r && r != cell) {
        if (r->bit->glue_sides) SideGlueWalk(cell, right, 1);
        if (r->bit->fallingblock) FallingWalk(cell, right, 1);
      }
    }
    column.push_back(cell);
    MapBitPtr above = GetMapBit(x, y - 1, z);
    if (!above || above == cell) break;
    double glue = above->bit->glue_buttom;
    if (!(glue > 0 && (glue >= 1 || Uniform() < glue))) break;
    if (above->bit->fallingblock)
      Call(fallblock, above);
    else
      Call(fx_destroy, above);
    cell = above;
    fxDestroy = false;
    sideChek = true;
  }

  for (auto it = column.rbegin(); it != column.rend(); ++it) {
    const MapBitPtr& gone = *it;
    const int x = gone->x, y = gone->y, z = gone->z;
    if (z == MapSettings::CHEK_LAYER) {
      if (gone->bit->bitTop.lock() || gone->topped) {
        if (MapBitPtr over = GetMapBit(x, y - 1, MapSettings::OVERBODYLAYER)) {
          Call(fx_destroy, over);
          SwitchMapBit(over, nullptr);
        }
      }
      if (gone->bit->bitButtom.lock()) {
        if (MapBitPtr under = GetMapBit(x, y, MapSettings::OVERBODYLAYER)) {
          Call(fx_destroy, under);
          SwitchMapBit(under, nullptr);
        }
      }
    }
    DeleteMapBit(gone);
    MapEdge::SwitchChek(x, y);
  }
}

void Map::EditorSet(BitPtr bit, int x, int y, int z) {
  if (!bit) return;
  // Every tile the new one covers leaves the screen, not only the one under the touch.
  const int w = Span(bit->w / 16), h = Span(bit->h / 16);
  if (w == 1 && h == 1) {
    if (screen_delete)
      if (MapBitPtr old = GetMapBit(x, y, z)) screen_delete(old);
  } else {
    std::vector<MapBitPtr> replaced;
    for (int i = 0; i < w; ++i)
      for (int j = 0; j < h; ++j)
        if (const MapBitPtr& old = GetMapBit(x + i, y + j, z);
            old && std::find(replaced.begin(), replaced.end(), old) == replaced.end())
          replaced.push_back(old);
    for (const MapBitPtr& old : replaced) Call(screen_delete, old);
  }
  MapBitPtr cell = SetMapBit(x, y, z, std::move(bit));
  if (!cell) return;
  // The cell is drawn once, with its edge, before the neighbours are looked at. For a cell of one
  // position, the tiles read for its code serve the edge update of its layer too, as long as the
  // decorations below leave that layer alone.
  Layer::Around around;
  const bool read = w == 1 && h == 1 && cell->bit->edge;
  if (read) {
    FindLayer(z)->ReadAround(x, y, around);
    MapEdge::SetCode(*cell, MapEdge::CentreBits(around));
  } else {
    MapEdge::Chek(*cell);
  }
  Call(screen_draw, cell);
  const bool kept = read && (z != MapSettings::CHEK_LAYER ||
                             (z != MapSettings::OVERBODYLAYER && z != MapSettings::BACKGROUND_LAYER));

  if (z == MapSettings::CHEK_LAYER) {
    DeleteMapBit(GetMapBit(x, y, MapSettings::OVERBODYLAYER));
    const Bit& tile = *cell->bit;
    if (!tile.bitTop.expired() && !GetMapBit(x, y - 1, MapSettings::OVERBODYLAYER) &&
        !GetMapBit(x, y - 1, MapSettings::CHEK_LAYER))
      Call(screen_draw, SetMapBit(x, y - 1, MapSettings::OVERBODYLAYER, tile.bitTop.lock()));
    if (!tile.bitBackground.expired() && !GetMapBit(x, y, MapSettings::BACKGROUND_LAYER))
      Call(screen_draw, SetMapBit(x, y, MapSettings::BACKGROUND_LAYER, tile.bitBackground.lock(), true));
  }
  if (kept)
    MapEdge::SwitchChek(x, y, true, z, around);
  else
    MapEdge::SwitchChek(x, y, true);
}

void Map::EditorDelete(int x, int y) {
  DeleteMapBit(GetMapBit(x, y, MapSettings::CHEK_LAYER));
  DeleteMapBit(GetMapBit(x, y, MapSettings::BACKGROUND_LAYER));
  DeleteMapBit(GetMapBit(x, y - 1, MapSettings::OVERBODYLAYER));
  MapEdge::SwitchChek(x, y, true);
}

// The load pass touches every cell of the map once or twice, so it works on the layers
// directly: one walk collects the collision cells that have work in step 2 (few on most maps),
// and the edge codes read their neighbours with the same lookups as play.
void Map::FlushMap(const Hook& onload) {
  const int chek = MapSettings::CHEK_LAYER;
  // The positions of the main collision cells whose tile passes `keep`, by column, then row,
  // so that the random draws of the cells placed for them come in the same order on every
  // run. Only the slots are read, not the cells.
  struct Entry {
    uint64_t order;  // the packed key with both sign bits flipped
    const Bit* tile;
    int x() const { return static_cast<int32_t>(static_cast<uint32_t>((order ^ kSigns) >> 32)); }
    int y() const { return static_cast<int32_t>(static_cast<uint32_t>(order ^ kSigns)); }
  };
  auto mainCells = [&](auto keep) {
    std::vector<Entry> entries;
    if (const Layer* layer = FindLayer(chek))
      layer->ForEachInOrder([&](uint64_t key, const Slot& slot) {
        if (!slot.link && keep(*slot.bit)) entries.push_back({key ^ kSigns, slot.bit});
      });
    return entries;
  };
  if (onload && HasLayer(chek)) {
    // A load function may change anything, so each cell is held while its turn comes.
    std::vector<MapBitPtr> withLoad;
    for (const Entry& e : mainCells([](const Bit& b) { return !b.fn_load.empty(); }))
      withLoad.push_back(RawMapBit(e.x(), e.y(), chek));
    for (const MapBitPtr& cell : withLoad)
      if (IsStored(cell)) onload(cell);
  }
  auto hasLinks = [](const Bit& b) {
    return !b.bitBackground.expired() || !b.bitTop.expired() || !b.bitButtom.expired();
  };
  for (const Entry& e : mainCells(hasLinks)) {
    const int x = e.x(), y = e.y();
    // When the layer numbers coincide, a placement may have replaced a cell still to come.
    if (TileAt(x, y, chek) != e.tile) continue;
    const Bit& tile = *e.tile;
    if (!tile.bitBackground.expired() && !GetMapBit(x, y, MapSettings::BACKGROUND_LAYER))
      SetMapBit(x, y, MapSettings::BACKGROUND_LAYER, tile.bitBackground.lock(), true);
    if (!tile.bitTop.expired() && !GetMapBit(x, y - 1, MapSettings::OVERBODYLAYER) &&
        !GetMapBit(x, y - 1, chek))
      SetMapBit(x, y - 1, MapSettings::OVERBODYLAYER, tile.bitTop.lock());
    if (!tile.bitButtom.expired() && !GetMapBit(x, y, MapSettings::OVERBODYLAYER) &&
        !GetMapBit(x, y + 1, chek))
      SetMapBit(x, y, MapSettings::OVERBODYLAYER, tile.bitButtom.lock());
  }
  // Edge codes change no cell's place, so the layers are walked as they stand, block by block:
  // the neighbours inside a block are read from its slots, the others looked up. No cell's work
  // here depends on another's, so the walk goes from the last layer and the last block back:
  // the cells a reader stored last are the ones most likely still in the processor's cache.
  constexpr int kSide = Layer::kSide;
  for (auto it = map_.rbegin(); it != map_.rend(); ++it) {
    const int layerZ = it->first;
    it->second.ForEachBlockNewestFirst([&](Layer::Block& block) {
      for (int i = 0; i < kSide * kSide; ++i) {
        Slot& slot = block.slots[i];
        if (!slot.cell) continue;
        // The tile in the slot answers whether a cell has edge work without reading the cell.
        if (!slot.link && slot.bit->edge && slot.bit->w / 16 == 1 && slot.bit->h / 16 == 1) {
          const int lx = i / kSide, ly = i % kSide;
          const int x = block.bx * kSide + lx, y = block.by * kSide + ly;
          auto tile = [&](int dx, int dy) -> const Bit* {
            const int nx = lx + dx, ny = ly + dy;
            if (nx >= 0 && nx < kSide && ny >= 0 && ny < kSide) {
              const Slot& n = block.slots[nx * kSide + ny];
              if (!n.cell) return nullptr;
              if (!n.link) return n.bit;
            }
            return TileAt(x + dx, y + dy, layerZ);  // another block, or a link to resolve
          };
          const Bit* own = slot.bit;
          const unsigned bits = unsigned(tile(-1, 0) == own) << 3 | unsigned(tile(1, 0) == own) << 2 |
                                unsigned(tile(0, -1) == own) << 1 | unsigned(tile(0, 1) == own);
          MapEdge::SetCode(*slot.cell, bits);
        }
        // Written only where set: a freshly read map has no cell on the screen, and a cell's
        // memory left clean need not go back out.
        if (slot.cell->active) slot.cell->active = false;
      }
    });
  }
}

bool Map::HasLayer(int z) {
  return map_.count(z) != 0;
}

std::vector<int> Map::Layers() {
  return layerList_;
}

std::vector<MapBitPtr> Map::LayerCells(int z) {
  std::vector<MapBitPtr> out;
  auto layer = map_.find(z);
  if (layer == map_.end()) return out;
  out.reserve(layer->second.size());
  layer->second.ForEachInOrder([&](uint64_t, const Slot& slot) { out.push_back(slot.cell); });
  return out;
}

size_t Map::CellCount() {
  size_t n = 0;
  for (const auto& [z, layer] : map_) n += layer.size();
  return n;
}

}  // namespace world
