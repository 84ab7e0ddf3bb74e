// The animation clock: frame clips, tweens, delayed calls and changes during a pass.
#include <gtest/gtest.h>

#include "engine/Display.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

// Cuts one sheet, 4 * n pixels wide, into n textures of 4 by 4. They are separate objects, so a
// test can tell from the texture pointer which frame a clip shows.
std::vector<TexturePtr> Frames(int n) {
  auto sheet = Texture::FromPicture(Picture(n * 4, 4));
  std::vector<TexturePtr> out;
  for (int i = 0; i < n; ++i) out.push_back(Texture::Region(sheet, {i * 4.f, 0, 4, 4}));
  return out;
}

TEST(FrameClip, PlaysOnceAndCompletesOnce) {
  auto frames = Frames(3);
  auto clip = FrameClip::Create(frames, 12);  // 5 game frames a clip frame
  clip->loop = false;
  int completed = 0, events = 0;
  clip->onComplete = [&] { ++completed; };
  auto listener = clip->AddEventListener(EventType::Complete, [&](Event&) { ++events; });
  std::vector<int> seen;
  for (int i = 0; i < 20; ++i) {
    clip->AdvanceTime(kFrame);
    // Read after the step, so the fifth step, which ends frame 0, already records 1. That is why
    // the list has four zeros but five ones.
    seen.push_back(clip->FrameIndex());
  }
  // Each clip frame shows for 5 steps; the last one has had its time after step 15.
  std::vector<int> expect = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  EXPECT_EQ(seen, expect);
  // Five more steps follow the end of the clip and must not report completion again.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(clip->IsPlaying());
  EXPECT_EQ(clip->GetTexture(), frames[2]);

  clip->Play();  // a finished clip starts over
  EXPECT_EQ(clip->FrameIndex(), 0);
  // The clip lasts 3 / 12 = 0.25 seconds, so this one step is four times its length and still
  // completes it only once.
  clip->AdvanceTime(1.0);
  EXPECT_EQ(completed, 2);
}

TEST(FrameClip, LoopsCompletingEveryLapAndStopsOnTheFirstFrame) {
  auto frames = Frames(2);
  auto clip = FrameClip::Create(frames, 10);
  int laps = 0;
  clip->onComplete = [&] { ++laps; };
  // A lap is 0.2 seconds, so one step can run the handler twice: 0.4 seconds go into two laps and
  // 0.05 stay in frame 0. The next 0.1 brings the lap to 0.15, which is in frame 1.
  clip->AdvanceTime(0.45);  // 4.5 frames: two laps done, into frame 0 of the third
  EXPECT_EQ(laps, 2);
  EXPECT_EQ(clip->FrameIndex(), 0);
  clip->AdvanceTime(0.1);
  EXPECT_EQ(clip->FrameIndex(), 1);

  clip->Stop();
  EXPECT_FALSE(clip->IsPlaying());
  EXPECT_EQ(clip->FrameIndex(), 0);
  EXPECT_EQ(clip->GetTexture(), frames[0]);
  // A stopped clip ignores time, so a whole second leaves it on its first frame.
  clip->AdvanceTime(1);
  EXPECT_EQ(clip->FrameIndex(), 0);
  // Pausing a clip that is already stopped must not keep Play from starting it again.
  clip->Pause();
  clip->Play();
  clip->AdvanceTime(0.1);
  EXPECT_EQ(clip->FrameIndex(), 1);
}

TEST(FrameClip, CompletionHandlerMayStopOrDisposeTheClip) {
  auto clip = FrameClip::Create(Frames(2), 10);
  clip->onComplete = [&] { clip->Stop(); };
  // Five seconds would be 25 laps. The handler stops the clip at the end of the first, and the
  // step under way has to notice that and not carry on from the remaining time.
  clip->AdvanceTime(5);
  EXPECT_EQ(clip->FrameIndex(), 0);
  EXPECT_FALSE(clip->IsPlaying());

  auto stage = Stage::Create(10, 10);
  auto fx = FrameClip::Create(Frames(3), 30);
  fx->loop = false;
  stage->juggler.AddClip(fx);
  stage->AddChild(fx);
  int done = 0;
  // The raw pointer avoids a cycle: the clip owns its handler, so a shared pointer captured here
  // would keep the clip alive for good and the weak pointer below could not expire.
  fx->onComplete = [&, raw = fx.get()] {
    ++done;
    raw->RemoveFromParent(true);  // the effect removes itself when its animation ends
  };
  std::weak_ptr<FrameClip> watch = fx;
  // From here the stage's child list is what keeps the clip alive, so the handler gives up that
  // owner while the clip's own step is still running.
  fx.reset();
  // The clip lasts 0.1 seconds, or six steps; the other four run with the clip already gone.
  for (int i = 0; i < 10; ++i) stage->juggler.AdvanceTime(kFrame);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(stage->juggler.Size(), 0u);
}

TEST(Juggler, HoldsClipsWeaklyAndAnimatablesStrongly) {
  Juggler j;
  auto clip = FrameClip::Create(Frames(2), 10);
  j.AddClip(clip);
  // Adding the same clip twice leaves one entry, so it is not advanced twice in a pass.
  j.AddClip(clip);
  EXPECT_EQ(j.Size(), 1u);
  EXPECT_TRUE(j.Contains(clip.get()));
  {
    Juggler other;  // a clip runs on one clock: adding it elsewhere moves it
    other.AddClip(clip);
    EXPECT_FALSE(j.Contains(clip.get()));
    EXPECT_TRUE(other.Contains(clip.get()));
  }
  j.AddClip(clip);  // the other clock is gone
  EXPECT_TRUE(j.Contains(clip.get()));
  // The clock does not own the clip, so this frees it, and the next pass drops the dead entry.
  clip.reset();
  j.AdvanceTime(1);
  EXPECT_EQ(j.Size(), 0u);

  int called = 0;
  // The delay equals three steps exactly, where rounding could decide either way. The test
  // therefore looks after two steps, when the call cannot have run, and after four, when it must
  // have.
  auto call = j.DelayCall(0.05, [&] { ++called; });
  j.AdvanceTime(kFrame);
  j.AdvanceTime(kFrame);
  EXPECT_EQ(called, 0);
  j.AdvanceTime(kFrame);
  j.AdvanceTime(kFrame);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(j.Size(), 0u);
  EXPECT_FALSE(call.Active()) << "a one-shot that ran";

  auto cancelled = j.DelayCall(0.01, [&] { ++called; });
  EXPECT_TRUE(cancelled.Active());
  cancelled.Reset();
  j.AdvanceTime(1);
  EXPECT_EQ(called, 1);
  {
    // The handle owns the call: leaving the scope cancels it, so code that wants the call to run
    // has to keep the handle until then.
    auto dropped = j.DelayCall(0.01, [&] { ++called; });
  }
  j.AdvanceTime(1);
  EXPECT_EQ(called, 1) << "a call whose handle went never runs";
}

// Counts its steps and runs an action on its first one.
class Probe : public Animatable {
 public:
  int steps = 0;
  std::function<void()> onStep;
  void AdvanceTime(double) override {
    ++steps;
    if (onStep) {
      // The action is moved into a local first because it may remove the probe from its clock and
      // destroy it; the closure being run must not die with the probe.
      auto fn = std::move(onStep);
      fn();
    }
  }
};

TEST(Juggler, ChangesDuringAPass) {
  Juggler j;
  auto a = std::make_shared<Probe>(), b = std::make_shared<Probe>(), c = std::make_shared<Probe>();
  auto added = std::make_shared<Probe>();
  j.Add(a);
  j.Add(b);
  j.Add(c);
  // Probes are stepped in the order they were added, so this action runs before b has had its
  // turn.
  a->onStep = [&] {
    j.Remove(b.get());  // later in the pass: never stepped
    j.Add(added);       // waits for the next pass
  };
  // Captures a raw pointer, since a shared one stored inside the probe would keep it alive. After
  // the reset below the clock is the sole owner, and removing the probe from its own step has to
  // free it.
  c->onStep = [&j, raw = c.get()] { j.Remove(raw); };  // itself
  std::weak_ptr<Probe> watchC = c;
  c.reset();
  j.AdvanceTime(kFrame);
  EXPECT_EQ(a->steps, 1);
  EXPECT_EQ(b->steps, 0);
  EXPECT_EQ(added->steps, 0);
  EXPECT_TRUE(watchC.expired());
  j.AdvanceTime(kFrame);
  EXPECT_EQ(a->steps, 2);
  EXPECT_EQ(added->steps, 1);
  EXPECT_EQ(j.Size(), 2u);

  // The other probe stands behind this one in the pass, so clearing the clock must end the pass
  // before that probe is stepped a second time.
  a->onStep = [&] { j.Clear(); };
  j.AdvanceTime(kFrame);
  EXPECT_EQ(added->steps, 1);
  EXPECT_EQ(j.Size(), 0u);
}

TEST(Tween, AnimatesPropertiesWithDelayAndCompletesOnce) {
  auto q = Quad::Create(1, 1);
  q->x = 10;
  Juggler j;
  auto t = Tween::Create(q, 1.0);
  t->MoveTo(20, 40).FadeTo(0);
  t->delaySeconds = 0.5;
  int starts = 0, updates = 0, completes = 0;
  t->onStart = [&] { ++starts; };
  t->onUpdate = [&] { ++updates; };
  t->onComplete = [&] { ++completes; };
  j.Add(t);
  j.AdvanceTime(0.25);
  EXPECT_EQ(starts, 0);
  EXPECT_FLOAT_EQ(q->x, 10);
  // Changed during the delay to tell the two possible start values apart: starting from 10 would
  // give 12.5 at the next check instead of 14.
  q->x = 12;  // the start value is taken when the delay is over
  // The clock reaches 0.75, of which 0.5 is delay, so the tween is a quarter done: x = 12 + 8 *
  // 0.25 = 14, y = 40 * 0.25 = 10 and alpha = 1 - 0.25.
  j.AdvanceTime(0.5);
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(q->x, 14, 1e-4);
  EXPECT_NEAR(q->y, 10, 1e-4);
  EXPECT_NEAR(q->alpha, 0.75, 1e-4);
  // These steps take the tween to 3/4, then past its end, where the values stop exactly on their
  // targets; the last one finds it finished and must cause no further update.
  j.AdvanceTime(0.5);
  j.AdvanceTime(0.5);
  j.AdvanceTime(0.5);
  EXPECT_FLOAT_EQ(q->x, 20);
  EXPECT_FLOAT_EQ(q->y, 40);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(updates, 3);  // at 1/4, 3/4 and the end
  EXPECT_TRUE(t->Finished());
  EXPECT_FALSE(j.Contains(t.get())) << "a finished tween leaves the clock";
}

TEST(Tween, TargetReleasedMidTweenStillCompletesOnceOnTime) {
  auto stage = Stage::Create(10, 10);
  int completes = 0;
  auto q = Quad::Create(1, 1);
  stage->AddChild(q);
  auto t = Tween::Create(q, 0.5, Ease::EaseOut);
  t->Animate(TweenProperty::X, 100);
  t->onComplete = [&] { ++completes; };
  stage->juggler.Add(t);
  std::weak_ptr<Quad> watch = q;
  // With steps of 0.2 the half-second tween stands at 0.2, 0.4 and 0.6, so it must complete on the
  // third step and stay silent on the fourth.
  stage->juggler.AdvanceTime(0.2);
  EXPECT_GT(q->x, 0);
  q->RemoveFromParent(true);
  q.reset();
  EXPECT_TRUE(watch.expired()) << "a tween does not keep its target alive";
  // The target is gone, yet the tween keeps counting its time, so code waiting for its completion
  // is still called at the planned moment.
  stage->juggler.AdvanceTime(0.2);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(t->Finished());
  stage->juggler.AdvanceTime(0.2);
  stage->juggler.AdvanceTime(0.2);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(t->Finished());
}

TEST(Tween, RemoveTweensOfAndEaseEnds) {
  Juggler j;
  auto a = Quad::Create(1, 1), b = Quad::Create(1, 1);
  // The tweens are passed as temporaries, so only the clock keeps them alive; the one left at the
  // end is the tween of b.
  j.Add(Tween::Create(a, 1));
  j.Add(Tween::Create(a, 2));
  j.Add(Tween::Create(b, 1));
  j.RemoveTweensOf(a.get());
  EXPECT_EQ(j.Size(), 1u);

  // A curve that missed 0 or 1 at its ends would make a tween jump at the start or stop short of
  // its target.
  for (Ease e : {Ease::Linear, Ease::EaseIn, Ease::EaseOut, Ease::EaseInOut, Ease::EaseOutBack,
                 Ease::EaseInBack, Ease::EaseOutBounce, Ease::EaseOutElastic}) {
    EXPECT_NEAR(ApplyEase(e, 0), 0, 1e-9) << static_cast<int>(e);
    EXPECT_NEAR(ApplyEase(e, 1), 1, 1e-9) << static_cast<int>(e);
  }
  EXPECT_LT(ApplyEase(Ease::EaseIn, 0.5), 0.5);
  EXPECT_GT(ApplyEase(Ease::EaseOut, 0.5), 0.5);
  // These two curves leave the range 0 to 1 on the way, so a tweened value can pass outside its
  // start and end for a while.
  EXPECT_LT(ApplyEase(Ease::EaseInBack, 0.2), 0) << "backs off first";
  EXPECT_GT(ApplyEase(Ease::EaseOutBack, 0.8), 1) << "overshoots";
}

TEST(Tween, EveryPropertyReachesItsField) {
  struct Case {
    TweenProperty property;
    // A pointer to a member lets one loop read whichever field the row names, so a property wired
    // to the wrong field is caught.
    float DisplayObject::*field;
  } cases[] = {
      {TweenProperty::X, &DisplayObject::x},           {TweenProperty::Y, &DisplayObject::y},
      {TweenProperty::Alpha, &DisplayObject::alpha},   {TweenProperty::ScaleX, &DisplayObject::scaleX},
      {TweenProperty::ScaleY, &DisplayObject::scaleY}, {TweenProperty::Rotation, &DisplayObject::rotation},
      {TweenProperty::PivotX, &DisplayObject::pivotX}, {TweenProperty::PivotY, &DisplayObject::pivotY}};
  for (const Case& c : cases) {
    auto q = Quad::Create(1, 1);
    auto t = Tween::Create(q, 1.0);
    t->Animate(c.property, 7).Animate(c.property, 9);  // the second end value wins
    // The tween is stepped directly, without a clock; one step of its full length has to land on
    // the end value.
    t->AdvanceTime(1.0);
    EXPECT_FLOAT_EQ((*q).*c.field, 9) << static_cast<int>(c.property);
  }
}

TEST(Juggler, RepeatCallTicksOnItsPeriodAndStopsAfterItsCount) {
  Juggler j;
  std::vector<int> ticks;
  // Ticks are numbered from 1. A second has room for four periods of 0.25, so the count of 3 is
  // what ends the calls.
  CallHandle call = j.RepeatCall(
      0.25, [&](int tick) { ticks.push_back(tick); }, 3);
  for (int i = 0; i < 60; ++i) j.AdvanceTime(kFrame);  // one second
  EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(call.Active());

  ticks.clear();
  // Declared before the call is made so that the callback can capture it and reset it from inside
  // its own tick, while that call is still running.
  CallHandle forever;
  forever = j.RepeatCall(0.1, [&](int tick) {
    ticks.push_back(tick);
    if (tick == 4) forever.Reset();  // ends itself from its own tick
  });
  j.AdvanceTime(5);  // a long step gives one tick, not fifty
  EXPECT_EQ(ticks, std::vector<int>{1});
  // Ten further periods pass, but only ticks 2, 3 and 4 arrive, because the fourth ends the
  // series.
  for (int i = 0; i < 10; ++i) j.AdvanceTime(0.1);
  EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3, 4}));
}

TEST(Stage, PausingStopsItsTweensClipsAndCallsTogether) {
  auto stage = Stage::Create(10, 10);
  auto q = Quad::Create(1, 1);
  stage->AddChild(q);
  auto tween = Tween::Create(q, 1.0);
  // Sixty units in one second make one unit a frame, so x reads directly as the number of unpaused
  // frames.
  tween->MoveTo(60, 0);
  stage->juggler.Add(tween);
  auto clip = FrameClip::Create(Frames(4), 60);
  stage->juggler.AddClip(clip);
  int calls = 0, ticks = 0;
  auto call = stage->juggler.DelayCall(0.6, [&] { ++calls; });
  auto repeat = stage->juggler.RepeatCall(0.1, [&](int) { ++ticks; });
  // Time goes in through the outer stage, which is still advanced while the inner one is paused;
  // the pause has to hold it back from there.
  auto native = std::make_shared<NativeStage>(10, 10);
  native->AddGpuStage(stage);

  for (int i = 0; i < 3; ++i) native->AdvanceTime(kFrame);
  stage->SetPaused(true);
  EXPECT_TRUE(stage->Paused());
  // Two seconds pass here, longer than the tween, the delayed call and the repeat period, so any
  // of them still running would show.
  for (int i = 0; i < 120; ++i) native->AdvanceTime(kFrame);
  EXPECT_NEAR(q->x, 3, 1e-3);
  EXPECT_EQ(clip->FrameIndex(), 3);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ticks, 0);
  EXPECT_NEAR(stage->juggler.ElapsedSeconds(), 3 * kFrame, 1e-9);

  stage->SetPaused(false);
  // Brings the unpaused total to 33 frames, or 0.55 seconds: five full periods of 0.1, but not yet
  // the 0.6 of the delayed call. Three more frames make 36, which completes both the call and a
  // sixth period.
  for (int i = 0; i < 30; ++i) native->AdvanceTime(kFrame);
  EXPECT_NEAR(q->x, 33, 1e-3);
  EXPECT_EQ(clip->FrameIndex(), 1);  // 33 frames at 60 a second on a 4-frame loop
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ticks, 5);
  for (int i = 0; i < 3; ++i) native->AdvanceTime(kFrame);
  EXPECT_EQ(calls, 1);  // 0.6 s of unpaused time
  EXPECT_EQ(ticks, 6);
}

TEST(JugglerHandles, ACallHandleThatOutlivesItsJugglerDoesNothing) {
  // Declared outside the block so that it outlives the stage and the clock inside it. Asking
  // whether it is active, or resetting it, must then not reach for the destroyed clock.
  CallHandle call;
  {
    auto stage = Stage::Create(10, 10);
    call = stage->juggler.DelayCall(1, [] {});
    EXPECT_TRUE(call.Active());
  }
  EXPECT_FALSE(call.Active());
  call.Reset();
}

TEST(JugglerHandles, AStageReleasedByACallOnItsOwnClockStopsTheRestOfThePass) {
  auto stage = Stage::Create(10, 10);
  int after = 0;
  auto q = Quad::Create(1, 1);
  // With no delay the call runs in the first pass, and it comes first because it was added first.
  // It captures the stage variable by reference and so releases the stage, clock included, in the
  // middle of that clock's own step.
  auto release = stage->juggler.DelayCall(0, [&] { stage.reset(); });
  auto later = stage->juggler.DelayCall(0, [&] { ++after; });
  auto tween = Tween::Create(q, 1);
  tween->onUpdate = [&] { ++after; };
  stage->juggler.Add(tween);
  // The pass has to end as soon as its clock is gone: neither the second call nor the tween behind
  // it may run.
  stage->juggler.AdvanceTime(kFrame);
  EXPECT_EQ(stage, nullptr);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(later.Active());
}

}  // namespace
}  // namespace engine
