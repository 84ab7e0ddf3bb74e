// The animation clock: frame clips, tweens, delayed calls and changes during a pass.
#include <gtest/gtest.h>

#include "engine/Display.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

std::vector<TexturePtr> Frames(int n) {
  auto sheet = Texture::FromPicture(Picture(n * 4, 4));
  std::vector<TexturePtr> out;
  for (int i = 0; i < n; ++i) out.push_back(Texture::Region(sheet, {i * 4.f, 0, 4, 4}));
  return out;
}

TEST(MovieClip, PlaysOnceAndCompletesOnce) {
  auto frames = Frames(3);
  auto clip = MovieClip::Create(frames, 12);  // 5 game frames a clip frame
  clip->loop = false;
  int completed = 0, events = 0;
  clip->onComplete = [&] { ++completed; };
  clip->AddEventListener("complete", [&](Event&) { ++events; });
  std::vector<int> seen;
  for (int i = 0; i < 20; ++i) {
    clip->AdvanceTime(kFrame);
    seen.push_back(clip->CurrentFrame());
  }
  // Each clip frame shows for 5 steps; the last one has had its time after step 15.
  std::vector<int> expect = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  EXPECT_EQ(seen, expect);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(clip->IsPlaying());
  EXPECT_EQ(clip->GetTexture(), frames[2]);

  clip->Play();  // a finished clip starts over
  EXPECT_EQ(clip->CurrentFrame(), 0);
  clip->AdvanceTime(1.0);
  EXPECT_EQ(completed, 2);
}

TEST(MovieClip, LoopsCompletingEveryLapAndStopsOnTheFirstFrame) {
  auto frames = Frames(2);
  auto clip = MovieClip::Create(frames, 10);
  int laps = 0;
  clip->onComplete = [&] { ++laps; };
  clip->AdvanceTime(0.45);  // 4.5 frames: two laps done, into frame 0 of the third
  EXPECT_EQ(laps, 2);
  EXPECT_EQ(clip->CurrentFrame(), 0);
  clip->AdvanceTime(0.1);
  EXPECT_EQ(clip->CurrentFrame(), 1);

  clip->Stop();
  EXPECT_FALSE(clip->IsPlaying());
  EXPECT_EQ(clip->CurrentFrame(), 0);
  EXPECT_EQ(clip->GetTexture(), frames[0]);
  clip->AdvanceTime(1);
  EXPECT_EQ(clip->CurrentFrame(), 0);
  clip->Pause();
  clip->Play();
  clip->AdvanceTime(0.1);
  EXPECT_EQ(clip->CurrentFrame(), 1);
}

TEST(MovieClip, CompletionHandlerMayStopOrDisposeTheClip) {
  auto clip = MovieClip::Create(Frames(2), 10);
  clip->onComplete = [&] { clip->Stop(); };
  clip->AdvanceTime(5);
  EXPECT_EQ(clip->CurrentFrame(), 0);
  EXPECT_FALSE(clip->IsPlaying());

  auto stage = Stage::Create(10, 10);
  auto fx = MovieClip::Create(Frames(3), 30);
  fx->loop = false;
  stage->juggler.AddClip(fx);
  stage->AddChild(fx);
  int done = 0;
  fx->onComplete = [&, raw = fx.get()] {
    ++done;
    raw->RemoveFromParent(true);  // the effect removes itself when its animation ends
  };
  std::weak_ptr<MovieClip> watch = fx;
  fx.reset();
  for (int i = 0; i < 10; ++i) stage->juggler.AdvanceTime(kFrame);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(stage->juggler.Size(), 0u);
}

TEST(Juggler, HoldsClipsWeaklyAndAnimatablesStrongly) {
  Juggler j;
  auto clip = MovieClip::Create(Frames(2), 10);
  j.AddClip(clip);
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
  clip.reset();
  j.AdvanceTime(1);
  EXPECT_EQ(j.Size(), 0u);

  int called = 0;
  j.DelayCall(0.05, [&] { ++called; });
  j.AdvanceTime(kFrame);
  j.AdvanceTime(kFrame);
  EXPECT_EQ(called, 0);
  j.AdvanceTime(kFrame);
  j.AdvanceTime(kFrame);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(j.Size(), 0u);

  auto cancelled = j.DelayCall(0.01, [&] { ++called; });
  j.Remove(cancelled.get());
  j.AdvanceTime(1);
  EXPECT_EQ(called, 1);
}

// Counts its steps and runs an action on its first one.
class Probe : public Animatable {
 public:
  int steps = 0;
  std::function<void()> onStep;
  void AdvanceTime(double) override {
    ++steps;
    if (onStep) {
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
  a->onStep = [&] {
    j.Remove(b.get());  // later in the pass: never stepped
    j.Add(added);       // waits for the next pass
  };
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
  t->MoveTo(20, 40).FadeTo(0).Animate("nonsense", 5);
  t->delay = 0.5;
  int starts = 0, updates = 0, completes = 0;
  t->onStart = [&] { ++starts; };
  t->onUpdate = [&] { ++updates; };
  t->onComplete = [&] { ++completes; };
  j.Add(t);
  j.AdvanceTime(0.25);
  EXPECT_EQ(starts, 0);
  EXPECT_FLOAT_EQ(q->x, 10);
  q->x = 12;  // the start value is taken when the delay is over
  j.AdvanceTime(0.5);
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(q->x, 14, 1e-4);
  EXPECT_NEAR(q->y, 10, 1e-4);
  EXPECT_NEAR(q->alpha, 0.75, 1e-4);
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
  t->Animate("x", 100);
  t->onComplete = [&] { ++completes; };
  stage->juggler.Add(t);
  std::weak_ptr<Quad> watch = q;
  stage->juggler.AdvanceTime(0.2);
  EXPECT_GT(q->x, 0);
  q->RemoveFromParent(true);
  q.reset();
  EXPECT_TRUE(watch.expired()) << "a tween does not keep its target alive";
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
  j.Add(Tween::Create(a, 1));
  j.Add(Tween::Create(a, 2));
  j.Add(Tween::Create(b, 1));
  j.RemoveTweensOf(a.get());
  EXPECT_EQ(j.Size(), 1u);

  for (Ease e : {Ease::Linear, Ease::EaseIn, Ease::EaseOut, Ease::EaseInOut, Ease::EaseOutBack,
                 Ease::EaseInBack, Ease::EaseOutBounce, Ease::EaseOutElastic}) {
    EXPECT_NEAR(ApplyEase(e, 0), 0, 1e-9) << static_cast<int>(e);
    EXPECT_NEAR(ApplyEase(e, 1), 1, 1e-9) << static_cast<int>(e);
  }
  EXPECT_LT(ApplyEase(Ease::EaseIn, 0.5), 0.5);
  EXPECT_GT(ApplyEase(Ease::EaseOut, 0.5), 0.5);
  EXPECT_LT(ApplyEase(Ease::EaseInBack, 0.2), 0) << "backs off first";
  EXPECT_GT(ApplyEase(Ease::EaseOutBack, 0.8), 1) << "overshoots";
}

}  // namespace
}  // namespace engine
