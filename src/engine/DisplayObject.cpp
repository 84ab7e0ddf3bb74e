// Display objects, containers, quads and images: transforms, bounds, hit tests and events.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Display.h"
#include "engine/Renderer.h"
#include "engine/Trace.h"

namespace engine {
namespace {
// One counter for every object, so a dispatch can tell which handlers are newer than itself.
uint64_t g_next_listener = 1;

bool IsStage(const DisplayObject* o) {
  return dynamic_cast<const Stage*>(o) != nullptr;
}

// Local -> root transform; a stage's own transform is not used.
Matrix ToRoot(const DisplayObject* o) {
  // Starts as the identity and puts each ancestor's matrix on the left, so a point goes through
  // the object's own transform first and the outermost one last. The walk ends below a stage,
  // giving stage coordinates. In a detached tree it runs through the topmost object, whose own
  // transform then counts.
  Matrix m;
  for (; o && !IsStage(o); o = o->Parent()) m = o->TransformationMatrix() * m;
  return m;
}

Rect TransformedBox(const Matrix& m, Rect r) {
  // All four corners are needed because a rotation can make any of them the extreme one. A 10 x 4
  // box at the origin, turned a quarter, has corners (0,0), (0,10), (-4,0) and (-4,10), giving the
  // box {-4, 0, 4, 10}.
  Point p[4] = {m.Apply(r.x, r.y), m.Apply(r.Right(), r.y), m.Apply(r.x, r.Bottom()),
                m.Apply(r.Right(), r.Bottom())};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Point& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// TargetName returns a reference, so the empty answer must be an object that outlives the call.
const std::string kNoName;
}  // namespace

// ---------------------------------------------------------------- events

Point TouchEvent::Location(const DisplayObject* space) const {
  // Without a space the point is given in the target's own frame; with no target either, the stage
  // coordinates come back unchanged.
  const DisplayObject* in = space ? space : target;
  if (!in) return {stageX, stageY};
  return in->GlobalToLocal({stageX, stageY});
}

const std::string& TouchEvent::TargetName() const {
  return target ? target->name : kNoName;
}

DisplayObject::~DisplayObject() = default;

DisplayObject::Listeners* DisplayObject::EnsureListeners() {
  if (!listeners_) listeners_ = std::make_unique<ListenerSlot>();
  return listeners_->core.get();
}

ListenerHandle DisplayObject::OnTouch(std::function<void(TouchEvent&)> fn) {
  // Ids only grow and the map is sorted by them, so handlers run in the order they were added.
  uint64_t id = g_next_listener++;
  EnsureListeners()->touch.emplace(id, std::move(fn));
  return ListenerHandle(listeners_->core, id);
}

ListenerHandle DisplayObject::AddEventListener(EventType type, std::function<void(Event&)> fn) {
  uint64_t id = g_next_listener++;
  EnsureListeners()->events.emplace(id, std::make_pair(type, std::move(fn)));
  return ListenerHandle(listeners_->core, id);
}

// The lists are emptied, never freed: a dispatch running on them may still be looking.
void DisplayObject::RemoveEventListeners() {
  if (!listeners_) return;
  listeners_->core->touch.clear();
  listeners_->core->events.clear();
}

// Handler lists may change while they run: a removed handler is never called again, one
// added during the dispatch (id >= limit) waits for the next event. Each call runs on a copy,
// so a handler that removes itself (or clears the list) stays valid until it returns.
void DisplayObject::RunEventHandlers(Event& e, uint64_t limit) {
  if (!listeners_) return;
  // A handler may drop the last reference to this object. From here the loop uses only `held`,
  // which keeps the lists alive whatever becomes of the object.
  std::shared_ptr<Listeners> held = listeners_->core;
  auto& list = held->events;
  for (auto it = list.begin(); it != list.end() && it->first < limit;) {
    uint64_t id = it->first;
    if (it->second.first == e.type) {
      auto fn = it->second.second;
      fn(e);
    }
    // The next handler is looked up by id because fn may have erased the current entry, which
    // would leave `it` dangling. With ids 3, 5 and 8, when handler 3 removes 5, upper_bound(3)
    // lands on 8.
    it = list.upper_bound(id);
  }
}

void DisplayObject::RunTouchHandlers(TouchEvent& e, uint64_t limit) {
  if (!listeners_) return;
  std::shared_ptr<Listeners> held = listeners_->core;
  auto& list = held->touch;
  for (auto it = list.begin(); it != list.end() && it->first < limit;) {
    uint64_t id = it->first;
    auto fn = it->second;
    fn(e);
    it = list.upper_bound(id);
  }
}

void DisplayObject::DispatchEvent(Event& e) {
  // A target that is already set is kept, so an event passed on through another object still names
  // its first one.
  if (!e.target) e.target = this;
  // Read once for the whole dispatch, so it holds for every object on the chain. If the counter
  // stands at 7, a handler added meanwhile gets id 7 or more and fails the `< limit` test.
  const uint64_t limit = g_next_listener;
  if (!e.bubbles) {
    if (!HasEventListeners()) return;
    // weak_from_this().lock() gives null for an object no shared_ptr owns, where
    // shared_from_this() would throw.
    DisplayPtr keep = weak_from_this().lock();
    e.currentTarget = this;
    RunEventHandlers(e, limit);
    return;
  }
  // The chain is fixed when the dispatch starts and every link is held until it ends.
  std::vector<std::pair<DisplayObject*, DisplayPtr>> chain;
  // Runs from this object up to the root. The raw pointer is stored beside the owning one because
  // the latter is null for an object not held by a shared_ptr, which must still be visited.
  for (DisplayObject* o = this; o; o = o->parent_) chain.emplace_back(o, o->weak_from_this().lock());
  for (auto& link : chain) {
    DisplayObject* o = link.first;
    if (!o->HasEventListeners()) continue;
    e.currentTarget = o;
    o->RunEventHandlers(e, limit);
    // Tested between objects only: the remaining handlers of the object that stopped the event
    // still run, its ancestors' do not.
    if (e.stopped) break;
  }
}

void DisplayObject::DispatchEventType(EventType type, bool bubbles) {
  // The shortcut is for non-bubbling events only; a bubbling one may find listeners on an ancestor
  // even when this object has none.
  if (!bubbles && !HasEventListeners()) return;
  Event e;
  e.type = type;
  e.bubbles = bubbles;
  DispatchEvent(e);
}

void DisplayObject::DispatchTouch(TouchEvent& e) {
  if (!e.target) e.target = this;
  const uint64_t limit = g_next_listener;
  std::vector<std::pair<DisplayObject*, DisplayPtr>> chain;
  for (DisplayObject* o = this; o; o = o->parent_) chain.emplace_back(o, o->weak_from_this().lock());
  for (auto& link : chain) {
    DisplayObject* o = link.first;
    if (!o->HasTouchListeners()) continue;
    e.currentTarget = o;
    o->RunTouchHandlers(e, limit);
    if (e.stopped) break;
  }
}

void DisplayObject::BroadcastOnStage(const DisplayPtr& top, EventType type) {
  if (!dynamic_cast<const Sprite*>(top.get())) {  // a leaf, the usual case: nothing to collect
    if (top->HasEventListeners() && top->GetStage()) top->DispatchEventType(type);
    return;
  }
  // Collected first (pre-order: a container hears it before its children), so handlers may
  // change the tree; an object taken off the stage meanwhile is skipped.
  std::vector<DisplayPtr> all;
  struct Collect {
    static void Run(const DisplayPtr& o, std::vector<DisplayPtr>& out) {
      out.push_back(o);
      if (auto* s = dynamic_cast<Sprite*>(o.get()))
        for (const auto& c : s->Children()) Run(c, out);
    }
  };
  Collect::Run(top, all);
  for (const DisplayPtr& o : all) {
    if (!o->HasEventListeners() || !o->GetStage()) continue;
    o->DispatchEventType(type);
  }
}

// ---------------------------------------------------------------- tree and transforms

Stage* DisplayObject::GetStage() const {
  // Climbs to the topmost object and answers null unless that is a Stage, so null means the tree
  // is detached. A stage returns itself.
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

DisplayObject* DisplayObject::Root() {
  DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void DisplayObject::RemoveFromParent(bool dispose) {
  // With a parent, disposal is left to RemoveChild, which does it after the removal events;
  // Dispose clears the listeners, so doing it first would silence them.
  if (parent_)
    parent_->RemoveChild(this, dispose);
  else if (dispose)
    Dispose();
}

Matrix DisplayObject::RotatedMatrix() const {
  float cs = std::cos(rotation), sn = std::sin(rotation);
  float a = scaleX * cs, b = scaleX * sn, c = -scaleY * sn, d = scaleY * cs;
  // The translation is chosen so that the pivot lands exactly on (x, y). With x = 100, y = 50,
  // pivot (10, 0), scale 1 and a quarter turn, tx = 100 and ty = 40, and the local point (10, 0)
  // maps to (100, 50).
  return {a, b, c, d, x - pivotX * a - pivotY * c, y - pivotX * b - pivotY * d};
}

Matrix DisplayObject::TransformationTo(const DisplayObject* space) const {
  if (space == this) return {};
  if (space && space == parent_) return TransformationMatrix();
  Matrix mine = ToRoot(this);
  if (!space) return mine;
  // Goes up from this object to the common root, then down into `space` through the inverse. The
  // result has meaning only when both objects hang from the same root.
  return ToRoot(space).Inverted() * mine;
}

Point DisplayObject::LocalToGlobal(Point p) const {
  return TransformationTo(nullptr).Apply(p.x, p.y);
}

Point DisplayObject::GlobalToLocal(Point p) const {
  return TransformationTo(nullptr).Inverted().Apply(p.x, p.y);
}

Rect DisplayObject::BoundsWith(const Matrix& m) const {
  return TransformedBox(m, LocalBounds());
}

Rect DisplayObject::Bounds(const DisplayObject* space) const {
  // Null means the parent's frame here, whereas for TransformationTo it means the stage.
  return BoundsWith(space ? TransformationTo(space) : TransformationMatrix());
}

float DisplayObject::Width() const {
  return Bounds(nullptr).width;
}
float DisplayObject::Height() const {
  return Bounds(nullptr).height;
}

void DisplayObject::SetWidth(float w) {
  if (rotation == 0) {
    // Unrotated, the scale is computed afresh from the local width, so it works even from a scale
    // of 0, and a mirrored object stays mirrored: local width 50, scaleX -1 and w = 100 give -2.
    // An object with no width is left alone, as no scale could widen it.
    float local = LocalBounds().width;
    if (local == 0) return;
    float s = w / local;
    scaleX = scaleX < 0 ? -s : s;
    return;
  }
  // Rotated, the present scale is multiplied by the ratio of wanted to current width; a current
  // width of 0 would divide by zero.
  float now = Width();
  if (now != 0) scaleX *= w / now;
}

void DisplayObject::SetHeight(float h) {
  if (rotation == 0) {
    float local = LocalBounds().height;
    if (local == 0) return;
    float s = h / local;
    scaleY = scaleY < 0 ? -s : s;
    return;
  }
  float now = Height();
  if (now != 0) scaleY *= h / now;
}

DisplayObject* DisplayObject::HitTest(Point local) {
  if (!visible || !touchable || disposed_) return nullptr;
  return LocalBounds().Contains(local.x, local.y) ? this : nullptr;
}

void DisplayObject::Dispose() {
  disposed_ = true;
  RemoveEventListeners();
}

void DisplayObject::Render(RenderBatch&, const Matrix&, float) const {}

// ---------------------------------------------------------------- Sprite

Sprite::~Sprite() {
  // Children held elsewhere outlive this container, and their raw parent pointer would dangle.
  for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject* Sprite::AddChild(DisplayPtr child) {
  return AddChildAt(std::move(child), static_cast<int>(children_.size()));
}

DisplayObject* Sprite::AddChildAt(DisplayPtr child, int index) {
  if (!child || child.get() == this) return nullptr;
  // Contains also climbs from this container, so it catches any ancestor. Such a cycle would make
  // every walk along parent_ endless.
  if (auto* s = dynamic_cast<Sprite*>(child.get()); s && s->Contains(this)) {
    Trace("[DISPLAY] a container cannot be added inside itself");
    return nullptr;
  }
  if (child->parent_ == this) {
    // Already a child: it only changes place and no events are sent. AddChild passes the child
    // count as index, so with 3 children the index 3 becomes 2 and the child moves to the end.
    SetChildIndex(child.get(), std::min(index, NumChildren() - 1));
    return child.get();
  }
  if (child->parent_) child->parent_->RemoveChild(child.get());
  // The removal's handlers may have changed this container.
  index = std::clamp(index, 0, NumChildren());
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  child->DispatchEventType(EventType::Added);
  // The Added handler may have taken the child out again, so its parent is checked once more
  // before the stage event.
  if (child->parent_ == this && GetStage()) BroadcastOnStage(child, EventType::AddedToStage);
  return child.get();
}

DisplayPtr Sprite::RemoveChild(DisplayObject* child, bool dispose) {
  int i = GetChildIndex(child);
  return i < 0 ? nullptr : RemoveChildAt(i, dispose);
}

DisplayPtr Sprite::RemoveChildAt(int index, bool dispose) {
  if (index < 0 || index >= NumChildren()) return nullptr;
  // This reference keeps the child alive through the handlers and the erase, and is what the
  // caller receives.
  DisplayPtr child = children_[static_cast<size_t>(index)];
  // The object hears of its removal while it is still in place (it may still reach its stage).
  child->DispatchEventType(EventType::Removed);
  if (GetStage()) BroadcastOnStage(child, EventType::RemovedFromStage);
  // Handlers may have reordered the children or removed this one already, so the old index can't
  // be used. The disposal below happens either way.
  int now = GetChildIndex(child.get());
  if (now >= 0) {
    children_.erase(children_.begin() + now);
    child->parent_ = nullptr;
  }
  if (dispose) child->Dispose();
  return child;
}

void Sprite::RemoveChildren(bool dispose) {
  // Works on a copy because removal handlers may change children_. Children added by those
  // handlers stay.
  std::vector<DisplayPtr> kids = children_;
  for (const DisplayPtr& c : kids)
    if (c->parent_ == this) RemoveChild(c.get(), dispose);
}

DisplayObject* Sprite::GetChildAt(int index) const {
  return index < 0 || index >= NumChildren() ? nullptr : children_[static_cast<size_t>(index)].get();
}

DisplayPtr Sprite::ChildPtr(int index) const {
  return index < 0 || index >= NumChildren() ? nullptr : children_[static_cast<size_t>(index)];
}

DisplayObject* Sprite::GetChildByName(const std::string& childName) const {
  for (const auto& c : children_)
    if (c->name == childName) return c.get();
  return nullptr;
}

int Sprite::GetChildIndex(const DisplayObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

void Sprite::SetChildIndex(DisplayObject* child, int index) {
  int from = GetChildIndex(child);
  if (from < 0) return;
  // The index is the place in the finished list, after the child has been taken out: moving A to 2
  // in [A, B, C] gives [B, C], then [B, C, A].
  index = std::clamp(index, 0, NumChildren() - 1);
  DisplayPtr keep = children_[static_cast<size_t>(from)];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + index, std::move(keep));
}

bool Sprite::Contains(const DisplayObject* child) const {
  // The walk starts at `child` itself, so a container contains itself.
  for (const DisplayObject* o = child; o; o = o->parent_)
    if (o == this) return true;
  return false;
}

Rect Sprite::BoundsWith(const Matrix& m) const {
  // An empty container is a point at its own origin, with no size.
  if (children_.empty()) return {m.tx, m.ty, 0, 0};
  // Starts from the first child's box, since starting from an empty one would pull the origin into
  // the union. The matrix is passed down to the leaves, so each box is taken once in the final
  // space; boxing a rotated box again would make it larger. Invisible children count too.
  Rect out = children_[0]->BoundsWith(m * children_[0]->TransformationMatrix());
  for (size_t i = 1; i < children_.size(); ++i)
    out = Union(out, children_[i]->BoundsWith(m * children_[i]->TransformationMatrix()));
  return out;
}

DisplayObject* Sprite::HitTest(Point local) {
  if (!visible || !touchable || disposed_) return nullptr;
  // Later children are drawn over earlier ones, so the search runs backwards and the topmost hit
  // wins. The container itself is never the answer: a point between its children gives null.
  for (size_t i = children_.size(); i-- > 0;) {
    DisplayObject* c = children_[i].get();
    if (!c->visible || !c->touchable) continue;
    Matrix m = c->TransformationMatrix();
    if (m.a * m.d - m.b * m.c == 0) continue;  // squashed flat: nothing to touch
    Point p = m.Inverted().Apply(local.x, local.y);
    if (DisplayObject* hit = c->HitTest(p)) return hit;
  }
  return nullptr;
}

void Sprite::Dispose() {
  // The children are moved out first, so whatever their disposal calls finds this container
  // already empty. Unlike RemoveChildren, this sends no removal events.
  std::vector<DisplayPtr> kids = std::move(children_);
  children_.clear();
  for (auto& c : kids) {
    c->parent_ = nullptr;
    c->Dispose();
  }
  DisplayObject::Dispose();
}

void Sprite::RenderChildren(RenderBatch& batch, const Matrix& full, float a) const {
  for (const auto& c : children_) {
    const DisplayObject* o = c.get();
    // The cast is unchecked, so the flag must be set on Image objects only. The qualified call
    // bypasses virtual dispatch.
    if (o->drawsAsImage_)
      static_cast<const Image*>(o)->Image::Render(batch, full, a);
    else
      o->Render(batch, full, a);
  }
}

void Sprite::Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const {
  if (!visible || disposed_) return;
  // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25. A container at 0 skips its whole
  // subtree.
  float a = parentAlpha * alpha;
  if (a <= 0) return;
  RenderChildren(batch, ConcatTo(m), a);
}

// ---------------------------------------------------------------- Quad and Image

void Quad::Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const {
  if (!visible || disposed_) return;
  float a = parentAlpha * alpha;
  if (a <= 0) return;
  batch.AddQuad(ConcatTo(m), width_, height_, color, a, nullptr);
}

// The base is initialised before texture_, so the size is read before the pointer is moved away. A
// null texture gives a 0 x 0 image.
Image::Image(TexturePtr texture)
    : Quad(texture ? texture->Width() : 0, texture ? texture->Height() : 0), texture_(std::move(texture)) {
  drawsAsImage_ = true;
}

// Keeps the current size, so the new texture is stretched to it; ShowTexture takes on the new
// texture's size instead.
void Image::SetTexture(TexturePtr t) {
  texture_ = std::move(t);
  // Forces Render to work out the coordinates again. Comparing addresses alone is not enough, as a
  // later texture may be allocated where a freed one was.
  uvTexture_ = nullptr;
}

void Image::ShowTexture(const TexturePtr& t) {
  // Showing the same texture again changes nothing, not even a size set by hand since.
  if (texture_ == t) return;
  texture_ = t;
  uvTexture_ = nullptr;
  if (texture_) SetSize(texture_->Width(), texture_->Height());
}

void Image::ReadjustSize() {
  if (texture_) SetSize(texture_->Width(), texture_->Height());
}

void Image::Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const {
  if (!visible || disposed_ || !texture_) return;
  float a = parentAlpha * alpha;
  if (a <= 0) return;
  const Texture* tex = texture_.get();
  const Texture* root = tex->Root();
  if (root->Disposed()) return;
  const uint64_t version = root->Version();
  // The texture coordinates are cached until the texture or its root's version changes. They are
  // fractions of the root: a frame at x = 64, 32 wide, in a root 256 wide runs from 0.25 to 0.375.
  if (tex != uvTexture_ || version != uvVersion_) [[unlikely]] {
    const Rect& f = tex->Frame();
    const float iw = root->InvWidth(), ih = root->InvHeight();
    uv_[0] = f.x * iw;
    uv_[1] = f.y * ih;
    uv_[2] = (f.x + f.width) * iw;
    uv_[3] = (f.y + f.height) * ih;
    uvTexture_ = tex;
    uvVersion_ = version;
  }
  // Compared with the combined alpha, not this object's own, so a fading parent also refreshes the
  // packed colour.
  if (color != packedFrom_ || a != packedAlpha_) [[unlikely]] {
    packed_ = RenderBatch::PackColor(color, a);
    packedFrom_ = color;
    packedAlpha_ = a;
  }
  batch.AddQuadPacked(ConcatTo(m), width_, height_, packed_, root, uv_);
}

}  // namespace engine
