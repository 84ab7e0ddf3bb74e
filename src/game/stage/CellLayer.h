#pragma once
// One layer sprite of the game stage. Map cells come and go through AddCell / RemoveCell, which
// keep a name-to-picture map, and a still cell picture never changes while it is placed (a cell
// is redrawn to change), so the layer draws its still cells from a compact copy of their quads
// instead of visiting each picture: thousands of cells a frame cost little more than the quads
// themselves. Everything else in the layer (clips, bodies, bullets, particles) draws as usual.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Display.h"

namespace game {

class CellLayer : public engine::Sprite {
 public:
  static std::shared_ptr<CellLayer> Create() { return std::make_shared<CellLayer>(); }

  // Places a cell's picture under its name; a picture of that name already there goes first.
  void AddCell(const engine::DisplayPtr& picture);
  // Takes the picture of that name out and disposes it; false when there is none.
  bool RemoveCell(const std::string& name);
  engine::DisplayObject* Cell(const std::string& name) const;
  size_t NumCells() const { return cells_.size(); }
  void ClearCells();

  void Render(engine::RenderBatch& batch, const engine::Matrix& m, float parentAlpha) const override;

 private:
  struct Entry {
    const engine::DisplayObject* object = nullptr;  // the child it stands for, by position
    const engine::Texture* root = nullptr;          // null: drawn by the child itself
    engine::Rect frame;
    float x = 0, y = 0, w = 0, h = 0;
  };
  void Rebuild() const;
  std::unordered_map<std::string, engine::DisplayPtr> cells_;
  std::unordered_set<const engine::DisplayObject*> still_;
  mutable std::vector<Entry> entries_;
  mutable bool dirty_ = true;
};

}  // namespace game
