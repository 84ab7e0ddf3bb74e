// The display tree: transforms, hit tests, touches with capture, events and safe disposal.
#include "engine/Display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/Renderer.h"

namespace engine {
namespace {

// The name is what the hit tests and touch logs compare, so it is set together with the position.
std::shared_ptr<Quad> NamedQuad(const std::string& name, float x, float y, float w, float h) {
  auto q = Quad::Create(w, h);
  q->name = name;
  q->x = x;
  q->y = y;
  return q;
}

// Turns a null hit into "(none)" and an empty name into "(unnamed)", so that hits compare as text
// and a failure prints which object was found.
std::string NameOf(DisplayObject* o) {
  return o ? (o->name.empty() ? "(unnamed)" : o->name) : "(none)";
}

// ---------------------------------------------------------------- transforms and bounds

TEST(DisplayObject, TransformsWithPivotScaleAndRotation) {
  auto stage = Stage::Create(100, 100);
  auto outer = Sprite::Create();
  outer->x = 10;
  outer->y = 20;
  outer->scaleX = outer->scaleY = 2;
  auto inner = Quad::Create(4, 4);
  inner->pivotX = inner->pivotY = 2;
  inner->x = 5;
  inner->rotation = static_cast<float>(std::numbers::pi / 2);
  outer->AddChild(inner);
  stage->AddChild(outer);

  // The pivot (2,2) sits at (5,0) in outer, which is (20,20) on the stage.
  Point p = inner->LocalToGlobal({2, 2});
  EXPECT_NEAR(p.x, 20, 1e-4);
  EXPECT_NEAR(p.y, 20, 1e-4);
  // Local +x turns to stage +y under a quarter turn, doubled by outer's scale.
  Point q = inner->LocalToGlobal({3, 2});
  EXPECT_NEAR(q.x, 20, 1e-4);
  EXPECT_NEAR(q.y, 22, 1e-4);
  Point back = inner->GlobalToLocal(q);
  EXPECT_NEAR(back.x, 3, 1e-4);
  EXPECT_NEAR(back.y, 2, 1e-4);

  // The 4 x 4 quad is doubled to 8 x 8, and its pivot, which is its centre, lies on (20,20). A
  // quarter turn keeps the square, so the box runs from 16 to 24 on both axes.
  Rect b = inner->Bounds(stage.get());
  EXPECT_NEAR(b.x, 16, 1e-4);
  EXPECT_NEAR(b.y, 16, 1e-4);
  EXPECT_NEAR(b.width, 8, 1e-4);
  EXPECT_NEAR(b.height, 8, 1e-4);
}

TEST(DisplayObject, SpriteBoundsAndSizeBySetWidth) {
  auto s = Sprite::Create();
  s->AddChild(NamedQuad("a", 10, 10, 10, 5));
  s->AddChild(NamedQuad("b", -5, 0, 5, 5));
  // The union of both children runs from x = -5 to 20 and from y = 0 to 15, hence 25 by 15 with
  // its corner at (-5,0).
  Rect lb = s->LocalBounds();
  EXPECT_FLOAT_EQ(lb.x, -5);
  EXPECT_FLOAT_EQ(lb.y, 0);
  EXPECT_FLOAT_EQ(lb.width, 25);
  EXPECT_FLOAT_EQ(lb.height, 15);
  // The width is reached through the scale: 50 over the unscaled 25 gives 2, and 75 over 25
  // further down gives 3 with the minus sign kept.
  s->SetWidth(50);
  EXPECT_FLOAT_EQ(s->scaleX, 2);
  EXPECT_FLOAT_EQ(s->Width(), 50);
  s->scaleX = -1;  // a mirrored object keeps its mirror when sized
  s->SetWidth(75);
  EXPECT_FLOAT_EQ(s->scaleX, -3);
}

// ---------------------------------------------------------------- hit testing

TEST(HitTest, FindsTheDeepestVisibleTouchableObject) {
  struct Case {
    const char* what;
    std::function<void(Sprite& root)> change;
    Point at;
    std::string expect;
  };
  // Points are in the root's frame. (15,15) lies in both quads, which cover 0 to 20 and 10 to 30
  // on each axis, and the child added later wins. (52,52) is (2,2) inside the group, which stands
  // at (50,50).
  const std::vector<Case> cases = {
      {"topmost of two overlapping", [](Sprite&) {}, {15, 15}, "top"},
      {"lower one where only it lies", [](Sprite&) {}, {2, 2}, "bottom"},
      {"alpha 0 still takes touches", [](Sprite& r) { r.GetChildByName("top")->alpha = 0; }, {15, 15}, "top"},
      {"invisible is skipped",
       [](Sprite& r) { r.GetChildByName("top")->visible = false; },
       {15, 15},
       "bottom"},
      {"untouchable is skipped",
       [](Sprite& r) { r.GetChildByName("top")->touchable = false; },
       {15, 15},
       "bottom"},
      {"deepest child of a nested sprite", [](Sprite&) {}, {52, 52}, "deep"},
      {"untouchable container hides its children",
       [](Sprite& r) { r.GetChildByName("group")->touchable = false; },
       {52, 52},
       "(none)"},
      {"alpha-0 container still passes touches",
       [](Sprite& r) { r.GetChildByName("group")->alpha = 0; },
       {52, 52},
       "deep"},
      {"a sprite itself is never the hit", [](Sprite&) {}, {58, 58}, "(none)"},
      {"nothing under the point", [](Sprite&) {}, {90, 5}, "(none)"},
      {"squashed to nothing", [](Sprite& r) { r.GetChildByName("top")->scaleX = 0; }, {15, 15}, "bottom"},
  };
  for (const Case& c : cases) {
    // The tree is built anew for each case, so an object hidden or squashed by one change cannot
    // affect the next case.
    auto root = Sprite::Create();
    root->AddChild(NamedQuad("bottom", 0, 0, 20, 20));
    root->AddChild(NamedQuad("top", 10, 10, 20, 20));
    auto group = Sprite::Create();
    group->name = "group";
    group->x = group->y = 50;
    group->AddChild(NamedQuad("deep", 0, 0, 5, 5));
    // Stretches the group's bounds out to (151,151), so that (58,58) falls inside them and yet on
    // no child.
    group->AddChild(NamedQuad("empty-gap-marker", 100, 100, 1, 1));
    root->AddChild(group);
    c.change(*root);
    EXPECT_EQ(NameOf(root->HitTest(c.at)), c.expect) << c.what;
  }
}

TEST(HitTest, StageTakesTouchesOnItsEmptyAreaOnly) {
  auto stage = Stage::Create(100, 50);
  stage->name = "stage";
  stage->AddChild(NamedQuad("q", 0, 0, 10, 10));
  EXPECT_EQ(NameOf(stage->HitTest({5, 5})), "q");
  EXPECT_EQ(NameOf(stage->HitTest({50, 25})), "stage");
  // The stage is 100 wide, so x = 150 lies outside it and not even the stage takes the touch.
  EXPECT_EQ(NameOf(stage->HitTest({150, 25})), "(none)");
}

// ---------------------------------------------------------------- touches

struct TouchLog {
  std::vector<std::string> lines;
  // Resetting a handle takes its listener off, so the handles are kept as long as the log is.
  std::vector<ListenerHandle> listening;
  void Listen(DisplayObject& o) {
    // The closure holds the log's address and a reference to the object. The log must therefore
    // stay where it is once it listens, and the object must be alive whenever it is called.
    listening.push_back(o.OnTouch([this, &o](TouchEvent& e) {
      // Indexed by the numeric value of the phase, so the words must stand in the order of the
      // TouchPhase enumerators.
      static const char* kPhase[] = {"began", "moved", "hover", "ended"};
      // The position is in the frame of the touched object, not of the listener: in the native
      // stage test the lower stage logs 5,5 for a touch at 55,55 on a quad placed at 50,50.
      Point p = e.Location();
      lines.push_back(o.name + " " + kPhase[static_cast<int>(e.phase)] + " f" + std::to_string(e.finger) +
                      " " + e.TargetName() + " " + std::to_string(static_cast<int>(p.x)) + "," +
                      std::to_string(static_cast<int>(p.y)));
    }));
  }
};

TEST(Touch, CapturedFromBeganToEndedAndFingersIndependent) {
  auto stage = Stage::Create(100, 100);
  auto a = NamedQuad("a", 0, 0, 10, 10);
  auto b = NamedQuad("b", 50, 0, 10, 10);
  stage->AddChild(a);
  stage->AddChild(b);
  TouchLog log;
  log.Listen(*a);
  log.Listen(*b);

  // The result tells whether the touch reached an object, which is how the last call of this test
  // shows that a freed finger has no receiver.
  EXPECT_TRUE(stage->HandleTouch(1, TouchPhase::Began, 5, 5));
  EXPECT_TRUE(stage->HandleTouch(2, TouchPhase::Began, 55, 5));
  // Finger 1 leaves a and crosses b: a keeps it, with positions in a's frame.
  EXPECT_TRUE(stage->HandleTouch(1, TouchPhase::Moved, 52, 5));
  // Finger 2 belongs to b, which stands at x = 50, so a touch at x = 3 is logged as 3 - 50 = -47
  // although it lies over a.
  EXPECT_TRUE(stage->HandleTouch(2, TouchPhase::Moved, 3, 5));
  EXPECT_TRUE(stage->HandleTouch(1, TouchPhase::Ended, 53, 6));
  EXPECT_TRUE(stage->HandleTouch(2, TouchPhase::Ended, 4, 6));
  // After the end the finger is free: a move without a new began reaches nobody.
  EXPECT_FALSE(stage->HandleTouch(1, TouchPhase::Moved, 5, 5));

  std::vector<std::string> expect = {
      "a began f1 a 5,5",   "b began f2 b 5,5",  "a moved f1 a 52,5",
      "b moved f2 b -47,5", "a ended f1 a 53,6", "b ended f2 b -46,6",
  };
  EXPECT_EQ(log.lines, expect);
}

TEST(Touch, HoverGoesToWhateverIsUnderThePointer) {
  auto stage = Stage::Create(100, 100);
  auto a = NamedQuad("a", 0, 0, 10, 10);
  auto b = NamedQuad("b", 50, 0, 10, 10);
  stage->AddChild(a);
  stage->AddChild(b);
  TouchLog log;
  log.Listen(*a);
  log.Listen(*b);
  // No began comes before these two, so nothing is captured and each hover finds its own target.
  stage->HandleTouch(0, TouchPhase::Hover, 5, 5);
  stage->HandleTouch(0, TouchPhase::Hover, 55, 5);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a hover f0 a 5,5", "b hover f0 b 5,5"}));
}

TEST(Touch, BubblesToTheRootAndStops) {
  auto stage = Stage::Create(100, 100);
  stage->name = "stage";
  auto group = Sprite::Create();
  group->name = "group";
  auto leaf = NamedQuad("leaf", 0, 0, 10, 10);
  group->AddChild(leaf);
  stage->AddChild(group);
  TouchLog log;
  log.Listen(*leaf);
  log.Listen(*group);
  log.Listen(*stage);
  stage->HandleTouch(0, TouchPhase::Began, 1, 2);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"leaf began f0 leaf 1,2", "group began f0 leaf 1,2",
                                                 "stage began f0 leaf 1,2"}));
  log.lines.clear();
  // Handlers on one object run in the order they were added, and the log's listener on group came
  // first, so group still logs the event that this one stops.
  auto listener1 = group->OnTouch([](TouchEvent& e) { e.stopped = true; });
  // The began above gave the finger to leaf, so the end starts there as well and climbs as far as
  // group.
  stage->HandleTouch(0, TouchPhase::Ended, 1, 2);
  EXPECT_EQ(log.lines.size(), 2u);  // leaf and group; the stage is not reached
}

TEST(Touch, WithoutMultitouchASecondFingerIsIgnored) {
  auto stage = Stage::Create(100, 100);
  stage->multitouch = false;
  auto a = NamedQuad("a", 0, 0, 100, 100);
  stage->AddChild(a);
  TouchLog log;
  log.Listen(*a);
  EXPECT_TRUE(stage->HandleTouch(1, TouchPhase::Began, 5, 5));
  EXPECT_FALSE(stage->HandleTouch(2, TouchPhase::Began, 6, 6));
  // The end of an ignored finger must not release the capture held by finger 1, on which the next
  // line relies.
  EXPECT_FALSE(stage->HandleTouch(2, TouchPhase::Ended, 6, 6));
  EXPECT_TRUE(stage->HandleTouch(1, TouchPhase::Ended, 5, 5));
  EXPECT_TRUE(stage->HandleTouch(2, TouchPhase::Began, 6, 6));
  // These are finger 1's began and ended and finger 2's second began. The two refused calls log
  // nothing.
  EXPECT_EQ(log.lines.size(), 3u);
}

TEST(Touch, ObjectRemovedAndDisposedInsideItsOwnHandler) {
  auto stage = Stage::Create(100, 100);
  // Watches the quad without owning it, so that its expiry proves no owner is left.
  std::weak_ptr<DisplayObject> watch;
  int parentCalls = 0, laterCalls = 0;
  std::vector<ListenerHandle> listening;  // outlive their objects: harmless
  {
    // The local owners go at the end of this block. From then on the stage holds the group and the
    // group holds the quad, so the removal made by the handler is also their release.
    auto group = Sprite::Create();
    auto q = NamedQuad("q", 0, 0, 10, 10);
    watch = q;
    listening.push_back(q->OnTouch([](TouchEvent& e) {
      // The clean-up a menu does on a tap: take down the whole screen the button is on.
      e.currentTarget->Parent()->RemoveFromParent(true);
    }));
    listening.push_back(q->OnTouch([&](TouchEvent&) { ++laterCalls; }));  // disposed: never called
    listening.push_back(group->OnTouch([&](TouchEvent& e) {
      ++parentCalls;
      EXPECT_TRUE(e.target->Disposed());
    }));
    group->AddChild(q);
    stage->AddChild(group);
  }
  EXPECT_TRUE(stage->HandleTouch(0, TouchPhase::Began, 5, 5));
  EXPECT_EQ(stage->NumChildren(), 0);
  EXPECT_EQ(laterCalls, 0);
  EXPECT_EQ(parentCalls, 0);  // disposed with the screen before the event bubbled to it
  EXPECT_TRUE(watch.expired()) << "released once the dispatch returned";
  // The captured finger's target is gone: its end reaches nobody.
  EXPECT_FALSE(stage->HandleTouch(0, TouchPhase::Ended, 5, 5));
}

// The chain of parents is settled before the handlers run: after its own handler the quad has no
// parent, yet the stage still hears the event. The stage itself is not disposed here, unlike the
// screen in the test above.
TEST(Touch, ObjectRemovedInsideItsHandlerStillBubblesAlongItsOldChain) {
  auto stage = Stage::Create(100, 100);
  auto q = NamedQuad("q", 0, 0, 10, 10);
  int stageCalls = 0;
  auto listener5 = stage->OnTouch([&](TouchEvent&) { ++stageCalls; });
  auto listener6 = q->OnTouch([](TouchEvent& e) { e.currentTarget->RemoveFromParent(true); });
  stage->AddChild(q);
  // Leaves the stage's list of children as the lasting owner, so the handler gives up the quad
  // while its event still has to climb.
  q.reset();
  stage->HandleTouch(0, TouchPhase::Began, 5, 5);
  EXPECT_EQ(stageCalls, 1);
}

TEST(Events, HandlersChangedDuringDispatch) {
  auto q = Quad::Create(10, 10);
  std::vector<std::string> calls;
  // Declared ahead of the handlers because these capture them by reference, to reset or fill them
  // in the middle of a dispatch.
  ListenerHandle second, added;
  bool addedOnce = false;
  ListenerHandle first = q->AddEventListener(EventType::Triggered, [&](Event&) {
    calls.push_back("first");
    second.Reset();  // removed before its turn: never called
    // A handler added during a dispatch is not part of it. It first runs in the next one, and
    // after third, because it was added later.
    if (!addedOnce)
      added = q->AddEventListener(EventType::Triggered, [&](Event&) { calls.push_back("added"); });
    addedOnce = true;
  });
  second = q->AddEventListener(EventType::Triggered, [&](Event&) { calls.push_back("second"); });
  ListenerHandle third = q->AddEventListener(EventType::Triggered, [&](Event&) {
    calls.push_back("third");
    // By now first has already run in this dispatch, so its removal shows only in the second list.
    first.Reset();
  });
  // Listens on the same object but for another type, so it must stay silent in both dispatches.
  ListenerHandle otherType =
      q->AddEventListener(EventType::Complete, [&](Event&) { calls.push_back("other"); });
  q->DispatchEventType(EventType::Triggered);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  calls.clear();
  q->DispatchEventType(EventType::Triggered);
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
}

TEST(Events, TouchHandlerRemovingItselfAndAddingAnother) {
  auto stage = Stage::Create(100, 100);
  auto q = NamedQuad("q", 0, 0, 10, 10);
  stage->AddChild(q);
  int once = 0, later = 0;
  ListenerHandle self, next;
  self = q->OnTouch([&](TouchEvent&) {
    ++once;
    // Resets the listener whose closure is running. The next line still uses the captures, so the
    // dispatch has to keep the closure alive until it returns.
    self.Reset();
    next = q->OnTouch([&](TouchEvent&) { ++later; });
  });
  stage->HandleTouch(0, TouchPhase::Began, 1, 1);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(later, 0);
  stage->HandleTouch(0, TouchPhase::Ended, 1, 1);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(later, 1);
}

TEST(Events, AddedAndStageEventsReachTheWholeSubtree) {
  auto stage = Stage::Create(10, 10);
  auto group = Sprite::Create();
  group->name = "group";
  auto leaf = Quad::Create(1, 1);
  leaf->name = "leaf";
  group->AddChild(leaf);
  std::vector<std::string> log;
  std::vector<ListenerHandle> listening;
  const std::pair<EventType, const char*> types[] = {{EventType::Added, "added"},
                                                     {EventType::Removed, "removed"},
                                                     {EventType::AddedToStage, "addedToStage"},
                                                     {EventType::RemovedFromStage, "removedFromStage"}};
  // Listening on both objects shows how far each event goes: added and removed are heard by the
  // moved object alone, the two stage events by it and then by its descendant.
  for (DisplayObject* o : {static_cast<DisplayObject*>(group.get()), static_cast<DisplayObject*>(leaf.get())})
    for (const auto& [type, typeName] : types)
      listening.push_back(o->AddEventListener(type, [&log, o, typeName](Event&) {
        // The suffix records whether the object had a stage at the moment of the call, which pins
        // the order of telling and moving.
        log.push_back(o->name + " " + typeName + (o->GetStage() ? " on" : " off"));
      }));
  stage->AddChild(group);
  EXPECT_EQ(log,
            (std::vector<std::string>{"group added on", "group addedToStage on", "leaf addedToStage on"}));
  log.clear();
  group->RemoveFromParent();
  // Heard while still in place; the stage is left afterwards.
  EXPECT_EQ(log, (std::vector<std::string>{"group removed on", "group removedFromStage on",
                                           "leaf removedFromStage on"}));
  EXPECT_EQ(group->GetStage(), nullptr);
  log.clear();
  // Moving a subtree between two parents off the stage sends no stage events.
  auto other = Sprite::Create();
  other->AddChild(group);
  EXPECT_EQ(log, (std::vector<std::string>{"group added off"}));
}

TEST(Events, RemovingASiblingFromARemovedFromStageHandler) {
  auto stage = Stage::Create(10, 10);
  auto screen = Sprite::Create();
  auto a = Quad::Create(1, 1), b = Quad::Create(1, 1);
  screen->AddChild(a);
  screen->AddChild(b);
  stage->AddChild(screen);
  int bHeard = 0;
  auto listener7 =
      a->AddEventListener(EventType::RemovedFromStage, [&](Event&) { screen->RemoveChild(b.get(), true); });
  auto listener8 = b->AddEventListener(EventType::RemovedFromStage, [&](Event&) { ++bHeard; });
  std::weak_ptr<Quad> watchB = b;
  b.reset();
  screen->RemoveFromParent(true);
  EXPECT_EQ(bHeard, 1);
  EXPECT_TRUE(watchB.expired());
  EXPECT_EQ(screen->NumChildren(), 0);
}

TEST(Sprite, ChildOrderAndReparenting) {
  auto root = Sprite::Create();
  auto a = NamedQuad("a", 0, 0, 1, 1), b = NamedQuad("b", 0, 0, 1, 1), c = NamedQuad("c", 0, 0, 1, 1);
  root->AddChild(a);
  root->AddChild(b);
  root->AddChildAt(c, 0);
  EXPECT_EQ(NameOf(root->GetChildAt(0)), "c");
  // The order is now c, a, b from bottom to top, and adding c once more makes it a, b, c.
  EXPECT_EQ(root->GetChildIndex(b.get()), 2);
  root->AddChild(c);  // already a child: moves to the top
  EXPECT_EQ(root->GetChildIndex(c.get()), 2);
  auto other = Sprite::Create();
  // Adding a to another parent takes it out of root with no separate removal, which leaves root
  // with b and c.
  other->AddChild(a);
  EXPECT_EQ(a->Parent(), other.get());
  EXPECT_EQ(root->NumChildren(), 2);
  root->AddChild(other);
  // By now other is inside root, so taking root in would close a loop. The refusal is told by the
  // null result.
  EXPECT_EQ(other->AddChild(root), nullptr) << "a container cannot go inside itself";
  // Since a is a child of other, not of root, this holds only because Contains looks below the
  // direct children.
  EXPECT_TRUE(root->Contains(a.get()));
  EXPECT_EQ(NameOf(root->GetChildByName("b")), "b");
  // Disposal goes down the tree: a is two levels below root, and it is both disposed and cut off
  // from its parent.
  root->RemoveChildren(true);
  EXPECT_TRUE(a->Disposed());
  EXPECT_EQ(root->NumChildren(), 0);
  EXPECT_EQ(a->Parent(), nullptr);
}

// ---------------------------------------------------------------- native stage

TEST(NativeStage, NativeObjectsFirstThenGpuStagesFromTheTop) {
  auto native = std::make_shared<NativeStage>(100, 100);
  auto lower = Stage::Create(100, 100), upper = Stage::Create(100, 100);
  lower->name = "lower";
  upper->name = "upper";
  native->AddGpuStage(lower);
  native->AddGpuStage(upper);
  auto overlay = NamedQuad("overlay", 0, 0, 10, 10);
  native->AddChild(overlay);
  auto lowerQuad = NamedQuad("lowerQuad", 50, 50, 10, 10);
  lower->AddChild(lowerQuad);
  TouchLog log;
  // The pointers have different types and a braced list needs a single one, hence the casts to the
  // shared base.
  for (DisplayObject* o :
       {static_cast<DisplayObject*>(overlay.get()), static_cast<DisplayObject*>(lower.get()),
        static_cast<DisplayObject*>(upper.get())})
    log.Listen(*o);

  native->RouteTouch(0, TouchPhase::Began, 5, 5);
  native->RouteTouch(0, TouchPhase::Ended, 5, 5);
  // The upper stage covers the lower one, even where the lower has an object.
  native->RouteTouch(0, TouchPhase::Began, 55, 55);
  // Hiding the upper stage in mid-touch tells capture apart from hit testing: a fresh look-up at
  // (5,5) would find the overlay, yet the move and the end still go to upper.
  upper->visible = false;
  native->RouteTouch(0, TouchPhase::Moved, 5, 5);  // stays with the upper stage
  native->RouteTouch(0, TouchPhase::Ended, 5, 5);
  // This is a new finger with no capture, so it is looked up afresh and, with upper hidden, falls
  // through to the quad on the lower stage.
  native->RouteTouch(1, TouchPhase::Began, 55, 55);
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "overlay began f0 overlay 5,5",
                           "overlay ended f0 overlay 5,5",
                           "upper began f0 upper 55,55",
                           "upper moved f0 upper 5,5",
                           "upper ended f0 upper 5,5",
                           "lower began f1 lowerQuad 5,5",
                       }));
}

TEST(NativeStage, AdvanceTimeRunsEveryStageClock) {
  auto native = std::make_shared<NativeStage>(10, 10);
  auto gpu = Stage::Create(10, 10);
  native->AddGpuStage(gpu);
  int calls = 0;
  auto nativeCall = native->juggler.DelayCall(0.01, [&] { ++calls; });
  // A stage removed by a call on its own clock is still safe.
  auto gpuCall = gpu->juggler.DelayCall(0.01, [&, raw = gpu.get()] {
    ++calls;
    native->RemoveGpuStage(raw);
  });
  // Leaves native as the stage's owner, so its own callback gives it up while its clock is
  // running. The callback copied the raw pointer when it was made, so emptying gpu here does not
  // change which stage it removes.
  gpu.reset();
  // One step of 0.02 s passes the 0.01 s delay on both clocks, so each call fires.
  native->AdvanceTime(0.02);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(native->GpuStages().empty());
}

// ---------------------------------------------------------------- button

TEST(Button, TriggeredOnlyWhenTheTouchEndsOverIt) {
  auto stage = Stage::Create(200, 200);
  auto up = Texture::FromPicture(Picture(20, 10, {255, 0, 0, 255}));
  auto down = Texture::FromPicture(Picture(20, 10, {0, 255, 0, 255}));
  auto button = Button::Create(up, "go", down);
  button->name = "menu.play";
  // The button now covers x from 10 to 30 and y from 0 to 10: (15,5) and (20,5) lie over it,
  // (100,5) and (100,100) do not.
  button->x = 10;
  stage->AddChild(button);
  int triggered = 0;
  std::string bubbledName;
  // Listening on the stage shows that the event bubbles up from the button while its target
  // remains the button.
  auto listener9 = stage->AddEventListener(EventType::Triggered, [&](Event& e) {
    ++triggered;
    bubbledName = e.target->name;
  });
  struct Step {
    TouchPhase phase;
    float x, y;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int expect;
  };
  const std::vector<Case> cases = {
      {"tap", {{TouchPhase::Began, 15, 5}, {TouchPhase::Ended, 15, 5}}, 1},
      {"released outside",
       {{TouchPhase::Began, 15, 5}, {TouchPhase::Moved, 100, 5}, {TouchPhase::Ended, 100, 5}},
       0},
      {"out and back in",
       {{TouchPhase::Began, 15, 5},
        {TouchPhase::Moved, 100, 5},
        {TouchPhase::Moved, 20, 5},
        {TouchPhase::Ended, 20, 5}},
       1},
      {"began elsewhere, ended over it", {{TouchPhase::Began, 100, 100}, {TouchPhase::Ended, 15, 5}}, 0},
  };
  // One button serves all the cases, so each has to leave it released for the next, which the
  // IsDown check confirms.
  for (const Case& c : cases) {
    triggered = 0;
    for (const Step& s : c.steps) stage->HandleTouch(0, s.phase, s.x, s.y);
    EXPECT_EQ(triggered, c.expect) << c.what;
    EXPECT_FALSE(button->IsDown()) << c.what;
  }
  EXPECT_EQ(bubbledName, "menu.play");

  stage->HandleTouch(0, TouchPhase::Began, 15, 5);
  EXPECT_TRUE(button->IsDown());
  EXPECT_EQ(button->Background()->GetTexture(), down);
  // Drawn at 0.9 about its centre: the 20 x 10 picture starts at (10 + 1, 0.5).
  RenderBatch batch;
  button->Render(batch, Matrix{}, 1);
  // An assertion, not an expectation, because the lines below index as far as vertex 3.
  ASSERT_GE(batch.vertices.size(), 4u);
  EXPECT_NEAR(batch.vertices[0].x, 11, 1e-4);
  EXPECT_NEAR(batch.vertices[0].y, 0.5, 1e-4);
  // Vertex 3 lies on the right edge: 11 + 0.9 * 20 = 29.
  EXPECT_NEAR(batch.vertices[3].x, 29, 1e-4);
  stage->HandleTouch(0, TouchPhase::Moved, 100, 5);  // off the button: drawn up again
  EXPECT_EQ(button->Background()->GetTexture(), up);
  stage->HandleTouch(0, TouchPhase::Ended, 15, 5);
  EXPECT_EQ(button->Background()->GetTexture(), up);

  button->enabled = false;
  // The touch before this ended over the button while it was enabled, so the count has to start
  // from 0 again.
  triggered = 0;
  stage->HandleTouch(0, TouchPhase::Began, 15, 5);
  stage->HandleTouch(0, TouchPhase::Ended, 15, 5);
  EXPECT_EQ(triggered, 0);
}

TEST(Button, IsTheTouchTargetAndMayDisposeItselfWhenTriggered) {
  auto stage = Stage::Create(200, 200);
  std::weak_ptr<Button> watch;
  {
    auto button = Button::Create(Texture::FromPicture(Picture(20, 10)), "label");
    button->name = "closeme";
    // Takes a raw pointer because a shared one, held by the button's own listener, would form a
    // cycle and keep the button from ever being released.
    button->AddEventListener(EventType::Triggered, [b = button.get()](Event&) { b->RemoveFromParent(true); })
        .Detach();  // listens to itself
    stage->AddChild(button);
    watch = button;
  }
  // The button answers for its picture and its label, so the hit is the button itself and not one
  // of its parts.
  EXPECT_EQ(NameOf(stage->HitTest({5, 5})), "closeme");
  stage->HandleTouch(0, TouchPhase::Began, 5, 5);
  stage->HandleTouch(0, TouchPhase::Ended, 5, 5);
  // The handler disposed the button in the middle of the touch call, and once that call has
  // returned nothing may still hold it.
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(stage->NumChildren(), 0);
}

}  // namespace
}  // namespace engine
