/*
 * Generates a level by laying pieces from left to right into the cell store. `x_` is the shared
 * cursor: a piece writes from it and moves it past its own columns. Rows grow downward, so a
 * height h means row -h. The constructor sets up store, tiles and settings, then lays the course,
 * then scans the finished cells for places to put enemies. Random choices share one stream, so
 * changing the order or number of draws changes the level a seed gives.
 */
#include "world/Mapper.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "world/Bits.h"
#include "world/Map.h"
#include "world/MapSettings.h"
#include "world/MapXML.h"
#include "world/OXL_Bits.h"

namespace world {

Mapper::Mapper(const std::string& world, int size, int difficulty, RandomSource random)
    : random_(random ? std::move(random) : RandomSource(engine::Draw)) {
  if (world.empty()) {
    const auto& all = MapperWorld::All();
    // The min keeps the index valid should the product round up to the size. With six worlds a
    // draw of 0.5 picks index 3.
    world_ = &all[std::min(static_cast<size_t>(std::floor(all.size() * Draw())), all.size() - 1)];
  } else {
    world_ = &MapperWorld::Get(world);
  }
  // Size 0 gives 50 columns, 3 gives 150 and 99 gives 500.
  length_ = std::clamp(size, 1, 10) * 50;
  SetUp();
  BuildCourse();
  PlaceEnemies(difficulty);
}

// Anything outside 0 to below 1, NaN included, becomes 0, so the index and length formulas built
// on a draw stay in range.
double Mapper::Draw() {
  double r = random_();
  return r >= 0 && r < 1 ? r : 0;
}

void Mapper::SetUp() {
  // The written document must hold no trigger of the map read before.
  Map::Clean();
  Map::TRIGGERS = std::vector<Trigger>{};

  // Tiles are found by name in the published registry; the game's needed-tile analysis of the
  // written document then works on a fresh staging, whose records it publishes for play.
  Bits::Clean();
  Bits::GetAllBits(OXL_Bits().bitsOXL);

  MapSettings::CHEK_LAYER = 3;
  MapSettings::BACKGROUND_LAYER = 1;
  MapSettings::GROUP_FILL = "";
  MapSettings::PRESETTEDHEROES.reset();
  MapSettings::GRAVITY = world_->gravity;
  MapSettings::BACKGROUND = world_->background;
  MapSettings::BACKGROUND_TYPE = MapSettings::BackgroundType(world_->background);

  // The folder comes from the table row, never from the name the profile holds.
  prefabs_ = std::make_unique<PrefabReader>(world_->name, [this] { return Draw(); });
  ground_ = Bits::Get(world_->ground);
  bridge_ = Bits::Get(world_->bridge);
  bridgeSide_ = world_->bridgeSide.empty() ? nullptr : Bits::Get(world_->bridgeSide);
  start_ = Bits::Get(kStartTile);
  checkpoint_ = Bits::Get(kCheckpointTile);
  goal_ = Bits::Get(kGoalTile);
}

// The sine is applied to the step count, so a slope falls short of its target. From h = 0 to t = 4
// in n = 3 steps the sine is -0.8, and step 3 gives trunc(-2.4) = -2 instead of row -4. With n = 0
// the one step, i = 0, gives -h.
int Mapper::StepRow(int h, int t, int n, int i) {
  double a = std::atan2(static_cast<double>(h - t), static_cast<double>(n));
  return static_cast<int>(std::trunc(std::sin(a) * i - h));
}

// Nothing is laid when `top` lies below the bottom row.
void Mapper::Column(int x, int top) {
  for (int y = top; y <= kBottomRow; ++y) Map::SetMapBit(x, y, MapSettings::CHEK_LAYER, ground_);
}

void Mapper::BuildCourse() {
  Map::SetMapBit(0, -1, MapSettings::CHEK_LAYER, start_);
  for (int x = -5; x <= 9; ++x) Column(x, 0);
  x_ = 10;
  int h = 0;
  int cp = 30;  // steps until the next checkpoint
  // The length is tested between segments, so the last one may run past it.
  while (x_ < length_) {
    int t = static_cast<int>(std::floor(world_->heightRange * Draw()));
    int n = static_cast<int>(std::ceil(world_->segmentLength * Draw()));
    // Both ends count: n steps lay n + 1 pieces, and n = 0 still lays one.
    for (int i = 0; i <= n; ++i) {
      int r = StepRow(h, t, n, i);
      Column(x_, r);
      course_.push_back({Piece::kStep, x_, r});
      if (--cp <= 0) {
        // Near the end no more checkpoints come, and no pieces either: cp stays spent.
        if (std::abs(length_ - x_) > 50) {
          Checkpoint(r);
          cp = 80;
        } else {
          ++x_;
        }
      } else if (Draw() < world_->prefabChance) {
        PrefabPiece(r);
      } else {
        ++x_;
      }
    }
    // The slope stops short of the target; the ground steps to it here.
    h = t;
    Column(x_, -h);
    ++x_;
    // About nine segments in ten end in a bridge.
    if (Draw() > 0.1) Bridge(h);
  }
  Goal(h);
}

// The first of the four columns is the step's own, as the cursor has not moved since. The
// checkpoint tile sits over the second column, three rows above the ground's top row.
void Mapper::Checkpoint(int top) {
  course_.push_back({Piece::kCheckpoint, x_, top});
  for (int i = 0; i < 4; ++i) Column(x_ + i, top);
  Map::SetMapBit(x_ + 1, top - 3, MapSettings::CHEK_LAYER, checkpoint_);
  x_ += 4;
}

void Mapper::PrefabPiece(int top) {
  course_.push_back({Piece::kPrefab, x_, top});
  Column(x_, top);
  ++x_;
  // Without a piece the roll leaves two plain ground columns and a prefab index of -1.
  if (const Prefab* piece = prefabs_->prefab()) {
    // The index is a pointer difference, so prefab() has to return an element of pieces() itself.
    course_.back().prefab = static_cast<int>(piece - prefabs_->pieces().data());
    for (const auto& [z, columns] : piece->MiniMAP)
      for (const auto& [x, rows] : columns)
        for (const auto& [y, cell] : rows) Map::SetMapBit(x_ + x, top + y, z, cell.bit);
    // `w` is the last column's offset, not a count: w = 4 covers five columns, hence the w + 1
    // below. The ground under the piece starts `yoffset` rows from the course's: top -2 with
    // yoffset 1 starts at row -1.
    for (int i = 0; i <= piece->w; ++i) Column(x_ + i, top + piece->yoffset);
    x_ += piece->w + 1;
  }
  Column(x_, top);
  ++x_;
}

void Mapper::Bridge(int h) {
  course_.push_back({Piece::kBridge, x_, -h});
  // Gives 3 to 5 columns: a draw of 0 gives 3, one of 0.99 gives floor(4.97) + 1 = 5. Each of the
  // three stretches draws its own length.
  auto run = [this] { return static_cast<int>(std::floor(2 + 3 * Draw())) + 1; };
  auto side = [&] {
    if (world_->bridgeSide.empty()) return;
    for (int y = -h; y <= kBottomRow; ++y) Map::SetMapBit(x_, y, MapSettings::CHEK_LAYER, bridgeSide_);
    ++x_;
  };
  for (int i = run(); i > 0; --i) Column(x_++, -h);
  side();
  // The deck is a single row with no ground laid beneath, which makes the pit.
  for (int i = run(); i > 0; --i) Map::SetMapBit(x_++, -h, MapSettings::CHEK_LAYER, bridge_);
  side();
  for (int i = run(); i > 0; --i) Column(x_++, -h);
}

void Mapper::Goal(int h) {
  course_.push_back({Piece::kGoal, x_, -h});
  for (int i = 0; i < 7; ++i) Column(x_ + i, -h);
  Map::SetMapBit(x_ + 2, -h - 3, MapSettings::CHEK_LAYER, goal_);
  x_ += 7;
}

// An empty list gives "" without using a draw. The static string keeps the returned reference
// valid.
const std::string& Mapper::Pick(const std::vector<std::string>& names) {
  static const std::string none;
  if (names.empty()) return none;
  return names[std::min(static_cast<size_t>(std::floor(names.size() * Draw())), names.size() - 1)];
}

void Mapper::PlaceEnemies(int difficulty) {
  if (difficulty <= 0) return;
  const Danger danger = DangerOf(difficulty);
  const int z = MapSettings::CHEK_LAYER;
  // Column by column, top to bottom, so a seed always gives the same placements.
  for (const MapBitPtr& cell : Map::LayerCells(z)) {
    // Columns up to 4 are left out, which keeps the start tile's surroundings free of enemies.
    if (cell->IsLink() || cell->x <= 4) continue;
    // The draw comes before the headroom test, so cells with something above them use one too;
    // swapping the tests would change the placements of a seed.
    if (Draw() >= danger.chance) continue;
    if (Map::GetMapBit(cell->x, cell->y - 1, z) || Map::GetMapBit(cell->x, cell->y - 2, z)) continue;
    const std::string& name = Pick(Draw() < danger.heavy ? world_->heavyEnemies : world_->enemies);
    // The centre of the cell above the ground tile, in pixels: a tile at (10, -2) gives x = 168, y
    // = -40.
    eB body{name, cell->x * 16.0 + 8, (cell->y - 1) * 16.0 + 8};
    enemies_.push_back(body);
    wbodys += "<body name=\"" + MapXML::EscapeAttribute(name) + "\" x=\"" +
              std::to_string(static_cast<int>(body.x)) + "\" y=\"" +
              std::to_string(static_cast<int>(body.y)) + "\"/>";
  }
}

// The course, enemies and `wbodys` stay. CollisionText would show the named tiles as 'o'
// afterwards, as no reference is left to match.
void Mapper::Clean() {
  ground_ = bridge_ = bridgeSide_ = start_ = checkpoint_ = goal_ = nullptr;
  prefabs_.reset();
}

std::string Mapper::CollisionText() const {
  const int z = MapSettings::CHEK_LAYER;
  std::vector<MapBitPtr> cells = Map::LayerCells(z);
  if (cells.empty()) return "";
  int minx = INT_MAX, maxx = INT_MIN, miny = INT_MAX, maxy = INT_MIN;
  for (const MapBitPtr& c : cells) {
    minx = std::min(minx, c->x);
    maxx = std::max(maxx, c->x);
    miny = std::min(miny, c->y);
    maxy = std::max(maxy, c->y);
  }
  // An enemy on the topmost tile stands one row above all cells, so the grid is extended upward.
  // Floor is needed for negative rows: -40 / 16 = -2.5 belongs to row -3.
  for (const eB& e : enemies_) miny = std::min(miny, static_cast<int>(std::floor(e.y / 16)));
  std::vector<std::string> rows(maxy - miny + 1, std::string(maxx - minx + 1, '.'));
  auto glyph = [this](const BitPtr& bit) {
    if (!bit || bit->name.empty()) return '.';
    if (bit == start_) return 'S';
    if (bit == checkpoint_) return 'C';
    if (bit == goal_) return 'G';
    if (bit == ground_) return '#';
    if (bit == bridge_) return '=';
    if (bit == bridgeSide_) return '|';
    return 'o';
  };
  for (const MapBitPtr& c : cells) rows[c->y - miny][c->x - minx] = glyph(c->bit);
  for (const eB& e : enemies_) {
    int x = static_cast<int>(std::floor(e.x / 16)) - minx, y = static_cast<int>(std::floor(e.y / 16)) - miny;
    // Enemies are drawn over empty cells only, so a tile's glyph is not hidden.
    if (y >= 0 && y < static_cast<int>(rows.size()) && x >= 0 && x < static_cast<int>(rows[y].size()) &&
        rows[y][x] == '.')
      rows[y][x] = 'e';
  }
  std::string out;
  for (const std::string& r : rows) out += r + "\n";
  return out;
}

}  // namespace world
