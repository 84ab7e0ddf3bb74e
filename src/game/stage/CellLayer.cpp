/*
 * Keeps map cell pictures findable by name while they remain ordinary children of the sprite, and
 * draws the still ones from copied quads. Changes to the cells only mark the copy stale; Render
 * rebuilds it before drawing, one entry per child in child order. Children added past AddCell are
 * noticed by the count and pointer checks in Render.
 */
#include "game/stage/CellLayer.h"

#include "engine/Renderer.h"

namespace game {

void CellLayer::AddCell(const engine::DisplayPtr& picture) {
  RemoveCell(picture->name);
  AddChild(picture);
  cells_[picture->name] = picture;
  auto* image = dynamic_cast<const engine::Image*>(picture.get());
  // A FrameClip is an Image too, but its texture changes as it plays, so it must not be copied.
  // The texture check lets Rebuild dereference GetTexture().
  if (image && !dynamic_cast<const engine::FrameClip*>(image) && image->GetTexture()) still_.insert(image);
  dirty_ = true;
}

bool CellLayer::RemoveCell(const std::string& name) {
  auto it = cells_.find(name);
  if (it == cells_.end()) return false;
  // Holds the picture alive after the map entry goes, since the next calls use its raw pointer.
  engine::DisplayPtr picture = std::move(it->second);
  cells_.erase(it);
  still_.erase(picture.get());
  RemoveChild(picture.get(), true);
  dirty_ = true;
  return true;
}

engine::DisplayObject* CellLayer::Cell(const std::string& name) const {
  auto it = cells_.find(name);
  return it == cells_.end() ? nullptr : it->second.get();
}

void CellLayer::ClearCells() {
  cells_.clear();
  still_.clear();
  dirty_ = true;
}

void CellLayer::Rebuild() const {
  entries_.clear();
  for (const engine::DisplayPtr& child : Children()) {
    Entry e;
    e.object = child.get();
    if (still_.count(child.get())) {
      auto* image = static_cast<const engine::Image*>(child.get());
      const bool plain = image->visible && image->alpha == 1 && image->rotation == 0 && image->scaleX == 1 &&
                         image->scaleY == 1 && image->pivotX == 0 && image->pivotY == 0 &&
                         image->color == 0xFFFFFF;
      // Render only adds an offset to the layer's matrix, so a picture with its own scale,
      // rotation, pivot, tint or alpha has to draw itself.
      if (plain) {
        e.root = image->GetTexture()->Root();
        e.frame = image->GetTexture()->Frame();
        e.x = image->x;
        e.y = image->y;
        engine::Rect box = image->LocalBounds();
        e.w = box.width;
        e.h = box.height;
      }
    }
    entries_.push_back(e);
  }
  dirty_ = false;
}

void CellLayer::Render(engine::RenderBatch& batch, const engine::Matrix& m, float parentAlpha) const {
  if (!visible || Disposed()) return;
  const float a = parentAlpha * alpha;
  if (a <= 0) return;
  const auto& children = Children();
  if (dirty_ || entries_.size() != children.size()) Rebuild();
  const engine::Matrix full = ConcatTo(m);
  for (size_t i = 0; i < children.size(); ++i) {
    const Entry& e = entries_[i];
    if (!e.root || e.object != children[i].get()) [[unlikely]] {
      children[i]->Render(batch, full, a);
      continue;
    }
    if (e.root->Disposed()) continue;
    engine::Matrix at{full.a,
                      full.b,
                      full.c,
                      full.d,
                      full.a * e.x + full.c * e.y + full.tx,
                      full.b * e.x + full.d * e.y + full.ty};
    batch.AddQuad(at, e.w, e.h, 0xFFFFFF, a, e.root, e.frame);
  }
}

}  // namespace game
