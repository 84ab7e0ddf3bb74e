#pragma once
// A container: the children draw in order (later ones on top), hit tests go from the top child
// down, and its bounds are those of all its children.
#include <memory>
#include <vector>

#include "engine/DisplayObject.h"

namespace engine {

class Sprite : public DisplayObject {
 public:
  static std::shared_ptr<Sprite> Create() { return std::make_shared<Sprite>(); }
  ~Sprite() override;

  DisplayObject* AddChild(DisplayPtr child);
  DisplayObject* AddChildAt(DisplayPtr child, int index);
  DisplayPtr RemoveChild(DisplayObject* child, bool dispose = false);
  DisplayPtr RemoveChildAt(int index, bool dispose = false);
  void RemoveChildren(bool dispose = false);
  int NumChildren() const { return static_cast<int>(children_.size()); }
  DisplayObject* GetChildAt(int index) const;
  DisplayPtr ChildPtr(int index) const;
  DisplayObject* GetChildByName(const std::string& name) const;
  int GetChildIndex(const DisplayObject* child) const;
  void SetChildIndex(DisplayObject* child, int index);
  bool Contains(const DisplayObject* child) const;  // itself or any descendant
  const std::vector<DisplayPtr>& Children() const { return children_; }

  Rect LocalBounds() const override { return BoundsWith(Matrix{}); }  // around every child
  DisplayObject* HitTest(Point local) override;
  void Dispose() override;
  void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const override;

 protected:
  Rect BoundsWith(const Matrix& m) const override;
  void RenderChildren(RenderBatch& batch, const Matrix& full, float alpha) const;

 private:
  std::vector<DisplayPtr> children_;
};

}  // namespace engine
