#pragma once
// The base of the display tree: position, scale, rotation, alpha, bounds, hit tests and events.
//
// Objects are owned by shared_ptr through their parent. A handler that removes (even disposes)
// its own object is safe: dispatch holds a reference until it returns. Anything kept across
// events should hold a std::weak_ptr, and a listener added to another object should keep its
// handle, so that it ends with whoever listens.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/Handle.h"

namespace engine {

class Sprite;
class Stage;
class RenderBatch;
class DisplayObject;
using DisplayPtr = std::shared_ptr<DisplayObject>;
struct DisplayListenerTag;
using ListenerHandle = Handle<DisplayListenerTag>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;
  virtual ~DisplayObject();

  // The fields a frame reads come first, so drawing touches few cache lines an object.
  float x = 0, y = 0;
  float pivotX = 0, pivotY = 0;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;  // radians
  float alpha = 1;
  bool visible = true;
  bool touchable = true;

 protected:
  // Set by Image, whose drawing is final: a container draws such children without a virtual call.
  bool drawsAsImage_ = false;

 public:
  std::string name;

  Sprite* Parent() const { return parent_; }
  Stage* GetStage() const;
  DisplayObject* Root();
  void RemoveFromParent(bool dispose = false);

  // Local -> parent transform.
  Matrix TransformationMatrix() const {
    if (rotation == 0) return {scaleX, 0, 0, scaleY, x - pivotX * scaleX, y - pivotY * scaleY};
    return RotatedMatrix();
  }
  // parent * TransformationMatrix(), with less work for the common unrotated object.
  Matrix ConcatTo(const Matrix& parent) const {
    if (rotation != 0) [[unlikely]]
      return parent * RotatedMatrix();
    const float lx = x - pivotX * scaleX, ly = y - pivotY * scaleY;
    return {parent.a * scaleX,
            parent.b * scaleX,
            parent.c * scaleY,
            parent.d * scaleY,
            parent.a * lx + parent.c * ly + parent.tx,
            parent.b * lx + parent.d * ly + parent.ty};
  }
  // Local -> space (the stage when null).
  Matrix TransformationTo(const DisplayObject* space) const;
  Point LocalToGlobal(Point p) const;
  Point GlobalToLocal(Point p) const;

  // Bounds in the local frame, before this object's own transform.
  virtual Rect LocalBounds() const { return {}; }
  Rect Bounds(const DisplayObject* space) const;  // in space's frame (parent's when null)
  float Width() const;                            // in the parent's frame
  float Height() const;
  void SetWidth(float w);  // by scaling
  void SetHeight(float h);

  // The deepest touchable, visible object under a point in local coordinates, or null.
  // Alpha does not matter: fully transparent objects are hit.
  virtual DisplayObject* HitTest(Point local);

  // A listener lasts until its handle goes (or the object is disposed). A handle kept by
  // something other than the object itself ends that thing's listening when it dies.
  ListenerHandle OnTouch(std::function<void(TouchEvent&)> fn);
  ListenerHandle AddEventListener(EventType type, std::function<void(Event&)> fn);
  void RemoveEventListeners();
  bool HasTouchListeners() const { return listeners_ && !listeners_->core->touch.empty(); }
  void DispatchEvent(Event& e);  // bubbles when e.bubbles
  void DispatchEventType(EventType type, bool bubbles = false);
  void DispatchTouch(TouchEvent& e);  // bubbles to the root

  // Releases listeners (and children, textures stay shared); the object draws nothing afterwards.
  virtual void Dispose();
  bool Disposed() const { return disposed_; }

  // Adds this object's quads to the batch; m is the parent's transform to the screen.
  virtual void Render(RenderBatch& batch, const Matrix& m, float parentAlpha) const;

 protected:
  friend class Sprite;
  // The axis-aligned box around this object's content transformed by m (local -> some space).
  virtual Rect BoundsWith(const Matrix& m) const;
  Sprite* parent_ = nullptr;
  bool disposed_ = false;

 private:
  // Most objects never get a listener: the lists live apart until one is added.
  // Ids come from one counter for every object, so a dispatch can tell which are newer.
  struct Listeners : Registry {
    std::map<uint64_t, std::function<void(TouchEvent&)>> touch;
    std::map<uint64_t, std::pair<EventType, std::function<void(Event&)>>> events;
    void Unregister(uint64_t id) override {
      touch.erase(id);
      events.erase(id);
    }
    bool Registered(uint64_t id) const override { return touch.count(id) != 0 || events.count(id) != 0; }
  };
  Matrix RotatedMatrix() const;
  bool HasEventListeners() const { return listeners_ && !listeners_->core->events.empty(); }
  void RunEventHandlers(Event& e, uint64_t limit);
  void RunTouchHandlers(TouchEvent& e, uint64_t limit);
  // Sends an event of `type` to top and every object below it that is still on a stage.
  static void BroadcastOnStage(const DisplayPtr& top, EventType type);
  // Shared with the handles, which hold it weakly; kept behind one pointer so that an object
  // without listeners stays as small as it can (the frame's walk touches thousands).
  struct ListenerSlot {
    std::shared_ptr<Listeners> core = std::make_shared<Listeners>();
  };
  Listeners* EnsureListeners();
  std::unique_ptr<ListenerSlot> listeners_;
};

}  // namespace engine
