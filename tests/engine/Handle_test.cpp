// Registration handles across owners: typed per owner, safe when the owner goes first or is
// destroyed by its own callback.
#include "engine/Handle.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Loop.h"

namespace engine {
namespace {

// A handle of one owner never stands in for another's.
template <class A, class B>
constexpr bool kMix = std::is_constructible_v<A, B&&> || std::is_assignable_v<A&, B&&>;
static_assert(!kMix<ListenerHandle, CallHandle> && !kMix<CallHandle, ListenerHandle>);
static_assert(!kMix<ListenerHandle, FrameHandle> && !kMix<TimerHandle, CallHandle>);
static_assert(!kMix<InputHandle<KeyEvent>, InputHandle<WheelEvent>>);
static_assert(!kMix<InputHandle<KeyEvent>, ListenerHandle>);
static_assert(!std::is_copy_constructible_v<ListenerHandle> && !std::is_copy_constructible_v<CallHandle>);
static_assert(!std::is_constructible_v<ListenerHandle, uint64_t>, "no handle from a bare number");

TEST(Handles, ADisplayListenerEndsWithItsHandleAndOutlivesItsObjectHarmlessly) {
  auto stage = Stage::Create(10, 10);
  auto q = Quad::Create(10, 10);
  stage->AddChild(q);
  int touches = 0;
  {
    ListenerHandle listening = q->OnTouch([&](TouchEvent&) { ++touches; });
    stage->HandleTouch(0, TouchPhase::Began, 1, 1);
    EXPECT_TRUE(listening.Active());
  }
  stage->HandleTouch(0, TouchPhase::Ended, 1, 1);
  EXPECT_EQ(touches, 1);

  ListenerHandle outliving = q->AddEventListener(EventType::Removed, [](Event&) {});
  q->RemoveFromParent(true);  // disposing drops every listener
  EXPECT_FALSE(outliving.Active());
  q.reset();
  outliving.Reset();  // its object is gone: nothing to do, nothing touched
}

TEST(Handles, AnInputListDestroyedByItsOwnListenerStopsThere) {
  auto input = std::make_unique<Input>();
  int after = 0;
  auto first = input->keys.Add([&](const KeyEvent&) { input.reset(); });
  auto second = input->keys.Add([&](const KeyEvent&) { ++after; });
  input->keys.Dispatch(KeyEvent{65, true});
  EXPECT_EQ(input, nullptr);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(second.Active());
}

TEST(Handles, AHandleResetInsideItsOwnCallbackAndAnotherMovedInKeepTheirOrder) {
  Input input;
  std::string seen;
  InputHandle<TextEvent> a, b;
  a = input.text.Add([&](const TextEvent& t) {
    seen += "a" + t.text;
    a = input.text.Add([&](const TextEvent& u) { seen += "n" + u.text; });  // replaces itself
  });
  b = input.text.Add([&](const TextEvent& t) { seen += "b" + t.text; });
  input.text.Dispatch({"1"});
  input.text.Dispatch({"2"});
  EXPECT_EQ(seen, "a1b1b2n2");
  EXPECT_EQ(input.text.Size(), 2u);
}

}  // namespace
}  // namespace engine
