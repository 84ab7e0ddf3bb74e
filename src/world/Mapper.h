#pragma once
// The random level generator: a side-scrolling course of ground columns from a start platform
// to a goal platform, with sloped terrain, bridges over pits, checkpoints and prefab pieces,
// built into the cell store on the collision layer, plus the enemies that stand on it. The game
// then writes the store out with MapXML::GetMapXML(wbodys) and plays that document.
#include <memory>
#include <string>
#include <vector>

#include "world/Bit.h"
#include "world/eB.h"
#include "world/mapinator/MapperRandom.h"
#include "world/mapinator/Prefab.h"

namespace world {

// One row of the world table.
struct MapperWorld {
  std::string name;
  std::string folder;  // prefab folder under Maps/
  double prefabChance = 0;
  int heightRange = 1;    // a segment's target height is 0 .. heightRange - 1
  int segmentLength = 1;  // a segment has up to this many steps
  std::string background;
  double gravity = 9.8;
  std::string ground, bridge, bridgeSide;  // tile names; bridgeSide "" = none
  std::vector<std::string> enemies, heavyEnemies;

  // The six worlds in table order.
  static const std::vector<MapperWorld>& All();
  // The row of that name; any other name gets the "dcity" row.
  static const MapperWorld& Get(const std::string& name);
};

class Mapper {
 public:
  // Tile names the course places besides the world's own.
  static constexpr const char* kStartTile = "bodybits-apoint";
  static constexpr const char* kCheckpointTile = "points-chekpoint";
  static constexpr const char* kGoalTile = "points-winpoint";
  // The course's lowest row: every ground column reaches down to it.
  static constexpr int kBottomRow = 5;

  // What the course is made of, in the order it was laid (for tests and the author's tool).
  struct Piece {
    enum Kind { kStep, kCheckpoint, kPrefab, kBridge, kGoal };
    Kind kind;
    int x;            // first column
    int top;          // top row of the ground it stands on
    int prefab = -1;  // for a prefab roll, the piece drawn (its index among the world's pieces)
  };

  // Builds the level in the store and leaves the enemy placements in `wbodys`. An empty world
  // is one of the six at random. Every chance is drawn from `random` (unset: the run's
  // source). Publishes the staged tile registry and stages a fresh reading of every tile file
  // for the analysis the game runs on the written document.
  explicit Mapper(const std::string& world = "", int size = 0, int difficulty = 0, RandomSource random = {});
  Mapper(const Mapper&) = delete;
  Mapper& operator=(const Mapper&) = delete;

  // The `body` elements of the placed enemies, joined without separator; "" when none.
  std::string wbodys;

  // Drops the generator's references to tiles and pieces.
  void Clean();

  const MapperWorld& world() const { return *world_; }
  int length() const { return length_; }  // the nominal length in columns
  int end() const { return x_; }          // the first column after the goal platform
  const std::vector<Piece>& course() const { return course_; }
  const std::vector<eB>& enemies() const { return enemies_; }
  // The world's pieces; none after Clean.
  const PrefabReader* prefabs() const { return prefabs_.get(); }

  // The collision layer as text, one character a cell, rows top to bottom: '#' ground, '='
  // bridge, '|' bridge side, 'S' start, 'C' checkpoint, 'G' goal, 'o' any other tile, 'e' the
  // cell an enemy stands in, '.' empty. Tiles are told apart by the generator's own references,
  // so call it before Clean.
  std::string CollisionText() const;

  // The top row of step i (0 .. n) of a segment from height h toward target height t in n steps.
  static int StepRow(int h, int t, int n, int i);
  // Enemy chance per cell and share of heavy enemies for a difficulty.
  struct Danger {
    double chance = 0, heavy = 0;
  };
  static Danger DangerOf(int difficulty);

 private:
  double Draw();
  void SetUp();
  void BuildCourse();
  void Column(int x, int top);  // ground from `top` down to the bottom row
  void Checkpoint(int top);
  void PrefabPiece(int top);
  void Bridge(int h);
  void Goal(int h);
  void PlaceEnemies(int difficulty);
  const std::string& Pick(const std::vector<std::string>& names);

  RandomSource random_;
  const MapperWorld* world_ = nullptr;
  int length_ = 0;
  int x_ = 0;
  std::unique_ptr<PrefabReader> prefabs_;
  BitPtr ground_, bridge_, bridgeSide_, start_, checkpoint_, goal_;
  std::vector<Piece> course_;
  std::vector<eB> enemies_;
};

}  // namespace world
