// The animation clock and what it drives: frame clips, tweens and delayed calls.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Display.h"

namespace engine {

// ---------------------------------------------------------------- FrameClip

FrameClip::FrameClip(std::vector<TexturePtr> frames, double framesPerSecondIn)
    : Image(frames.empty() ? nullptr : frames.front()),
      framesPerSecond(framesPerSecondIn),
      frames_(std::move(frames)) {}

// Needs a valid index and a non-empty frame list; callers check or clamp first.
void FrameClip::ShowFrame(int index) {
  current_ = index;
  // Frames keep their own size: pixel art is never stretched to the first frame's box.
  SetTexture(frames_[static_cast<size_t>(index)]);
  ReadjustSize();
}

// Only a clip that ran to its end rewinds here. Otherwise play goes on from the current frame,
// including one chosen with SetFrameIndex, which clears finished_.
void FrameClip::Play() {
  if (finished_ && !frames_.empty()) {
    finished_ = false;
    elapsed_ = 0;
    ShowFrame(0);
  }
  playing_ = true;
}

void FrameClip::Stop() {
  playing_ = false;
  finished_ = false;
  elapsed_ = 0;
  if (!frames_.empty()) ShowFrame(0);
}

void FrameClip::SetFrameIndex(int index) {
  if (frames_.empty()) return;
  elapsed_ = 0;
  finished_ = false;
  ShowFrame(std::clamp(index, 0, NumFrames() - 1));
}

void FrameClip::AddFrame(TexturePtr frame) {
  frames_.push_back(std::move(frame));
  if (frames_.size() == 1) ShowFrame(0);
}

// Steps through as many frames as the time covers but shows only the one it lands on. At 10 frames
// per second, 0.25 s from frame 0 of 3 passes frame 1, shows frame 2 and keeps 0.05 s for the next
// step.
void FrameClip::AdvanceTime(double elapsedSeconds) {
  if (!playing_ || disposed_ || frames_.empty() || framesPerSecond <= 0 || elapsedSeconds <= 0) return;
  const double frameTime = 1.0 / framesPerSecond;
  // Frame steps of 1/60 s add up to a frame time with rounding; a hair of slack keeps them exact.
  constexpr double kSlack = 1e-9;
  elapsed_ += elapsedSeconds;
  int frame = current_;
  while (elapsed_ + kSlack >= frameTime) {
    elapsed_ -= frameTime;
    if (frame < NumFrames() - 1) {
      ++frame;
      continue;
    }
    // The last frame has shown its time.
    if (loop) {
      frame = 0;
    } else {
      elapsed_ = 0;
      playing_ = false;
      finished_ = true;
    }
    ShowFrame(frame);
    if (onComplete) {
      // Calling a copy lets the handler replace onComplete without destroying the function that is
      // running.
      auto fn = onComplete;
      fn();
    }
    DispatchEventType(EventType::Complete);
    // A completion handler may stop, rewind, pause or dispose the clip: it has the last word.
    if (!playing_ || disposed_ || current_ != frame || frames_.empty()) return;
  }
  if (frame != current_) ShowFrame(frame);
}

// ---------------------------------------------------------------- easing

double ApplyEase(Ease e, double t) {
  constexpr double kBack = 1.70158;
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::EaseIn:
      return t * t * t;
    case Ease::EaseOut: {
      double u = t - 1;
      return u * u * u + 1;
    }
    case Ease::EaseInOut:
      // Two half-size curves joined at 0.5: t = 0.25 gives 0.125 / 2 = 0.0625, and t = 0.75 gives
      // 0.875 / 2 + 0.5 = 0.9375.
      return t < 0.5 ? ApplyEase(Ease::EaseIn, t * 2) / 2 : ApplyEase(Ease::EaseOut, t * 2 - 1) / 2 + 0.5;
    case Ease::EaseInBack:
      // Goes below 0 before rising: t = 0.5 gives about -0.09, so a tweened value first backs away
      // from its goal.
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::EaseOutBack: {
      double u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::EaseOutBounce: {
      // As s is p squared, the first arc reaches 1 at t = 1 / p. Each later arc dips, to 0.75,
      // 0.9375 and 0.984375, and returns to 1.
      constexpr double s = 7.5625, p = 2.75;
      if (t < 1 / p) return s * t * t;
      if (t < 2 / p) {
        t -= 1.5 / p;
        return s * t * t + 0.75;
      }
      if (t < 2.5 / p) {
        t -= 2.25 / p;
        return s * t * t + 0.9375;
      }
      t -= 2.625 / p;
      return s * t * t + 0.984375;
    }
    case Ease::EaseOutElastic: {
      // The formula gives about 1.0005 at t = 1, so the ends are returned as they are to land
      // exactly on the goal.
      if (t <= 0 || t >= 1) return t;
      constexpr double p = 0.3, s = p / 4;
      return std::pow(2.0, -10 * t) * std::sin((t - s) * (2 * std::numbers::pi) / p) + 1;
    }
  }
  return t;
}

// ---------------------------------------------------------------- Tween

Tween::Tween(const DisplayPtr& target, double durationSeconds, Ease ease)
    : target_(target), total_(std::max(0.0, durationSeconds)), ease_(ease) {}

// The pointer leads into the target and is good only while the target lives, which is why
// AdvanceTime locks the target before using it.
float* Tween::Field(TweenProperty property) {
  auto t = target_.lock();
  if (!t) return nullptr;
  DisplayObject& o = *t;
  switch (property) {
    case TweenProperty::X:
      return &o.x;
    case TweenProperty::Y:
      return &o.y;
    case TweenProperty::Alpha:
      return &o.alpha;
    case TweenProperty::ScaleX:
      return &o.scaleX;
    case TweenProperty::ScaleY:
      return &o.scaleY;
    case TweenProperty::Rotation:
      return &o.rotation;
    case TweenProperty::PivotX:
      return &o.pivotX;
    case TweenProperty::PivotY:
      return &o.pivotY;
  }
  return nullptr;
}

// Animating a property again only changes its goal, so each property has one entry. With the
// target gone the call does nothing.
Tween& Tween::Animate(TweenProperty property, float to) {
  float* f = Field(property);
  if (!f) return *this;
  for (Prop& p : props_)
    if (p.property == property) {
      p.to = to;
      return *this;
    }
  props_.push_back({f, property, *f, to});
  return *this;
}

bool Tween::Targets(const DisplayObject* o) const {
  auto t = target_.lock();
  return t && t.get() == o;
}

// The delay does not count as progress: delay 1, duration 2 and elapsed 2 give 0.5. A zero
// duration jumps to 1 once any time past the delay has run, which also avoids dividing by zero.
double Tween::Progress() const {
  if (finished_) return 1;
  double run = elapsed_ - delaySeconds;
  if (run <= 0) return 0;
  return total_ <= 0 ? 1 : std::min(1.0, run / total_);
}

// If the target is gone, nothing is written, but the callbacks still run and the tween still
// finishes.
void Tween::AdvanceTime(double elapsedSeconds) {
  if (finished_) return;
  elapsed_ += std::max(0.0, elapsedSeconds);
  if (elapsed_ < delaySeconds) return;
  auto target = target_.lock();  // held while this step writes and its callbacks run
  if (!started_) {
    started_ = true;
    // Start values are read again here, since the target may have moved between Animate and the
    // end of the delay.
    if (target)
      for (Prop& p : props_) p.from = *p.field;
    if (onStart) {
      auto fn = onStart;
      fn();
    }
    if (finished_) return;
  }
  double t = Progress();
  if (target) {
    double r = ApplyEase(ease_, t);
    for (const Prop& p : props_) *p.field = static_cast<float>(p.from + (p.to - p.from) * r);
  }
  if (onUpdate) {
    auto fn = onUpdate;
    fn();
  }
  if (t >= 1 && !finished_) {
    // Set before onComplete, so the handler already sees the tween as finished.
    finished_ = true;
    if (onComplete) {
      auto fn = onComplete;
      fn();
    }
  }
}

// ---------------------------------------------------------------- Juggler

// A delayed or repeating call; its id is what its handle names.
class Juggler::Call : public Animatable {
 public:
  Call(State* owner, uint64_t id, double delaySeconds, double periodSeconds, int repeatCount,
       std::function<void()> once, std::function<void(int)> each)
      : id(id),
        owner_(owner),
        left_(delaySeconds),
        period_(periodSeconds),
        repeat_(repeatCount),
        once_(std::move(once)),
        each_(std::move(each)) {
    // The state's table holds a plain pointer, so the destructor must take the entry out again.
    owner_->calls.emplace(id, this);
  }
  ~Call() override { owner_->calls.erase(id); }
  const uint64_t id;
  // Never runs again; what it captured is let go at once.
  void Cancel() {
    done_ = true;
    once_ = nullptr;
    each_ = nullptr;
  }
  // Counts left_ down and fires at zero. With a period of 1 s, a single 3.5 s step takes left_ to
  // -2.5, ticks once and sets it to 0, so the next step ticks again.
  void AdvanceTime(double elapsedSeconds) override {
    if (done_) return;
    left_ -= elapsedSeconds;
    if (left_ > 1e-9) return;
    if (once_) {
      done_ = true;
      // Moved to a local, so cancelling the call from inside its own function does not destroy
      // what is running.
      auto fn = std::move(once_);
      fn();
      return;
    }
    // One tick a step at most: a long step does not fire a burst of ticks.
    left_ = std::max(left_ + period_, 0.0);
    int tick = ++ticks_;
    // Ticks count from 1, and the last one marks the call done before its handler runs. A repeat_
    // of 0 never ends by count.
    if (repeat_ > 0 && tick >= repeat_) done_ = true;
    auto fn = each_;  // a copy: the handler may end its own call
    if (fn) fn(tick);
  }
  bool Finished() const override { return done_; }

 private:
  State* owner_;
  double left_, period_;
  int repeat_, ticks_ = 0;
  std::function<void()> once_;
  std::function<void(int)> each_;
  bool done_ = false;
};

Juggler::Juggler() : state_(std::make_shared<State>()) {
  state_->owner = this;
}

// A cancelled call stays in the list, finished, until the next pass drops it.
void Juggler::State::Unregister(uint64_t id) {
  auto it = calls.find(id);
  if (it != calls.end()) it->second->Cancel();
}

bool Juggler::State::Registered(uint64_t id) const {
  auto it = calls.find(id);
  return it != calls.end() && !it->second->Finished();
}

// Removal only empties slots; they are erased here, outside any pass, because AdvanceTime walks
// both lists by index.
void Juggler::State::Compact() {
  if (passes > 0) return;
  std::erase_if(items, [](const auto& i) { return !i; });
  std::erase_if(clips, [](const auto& c) { return c.expired(); });
}

// Null and duplicates are ignored. An item added during a pass lies beyond the size that pass
// took, so it waits for a later one.
void Juggler::Add(std::shared_ptr<Animatable> a) {
  if (!a || Contains(a.get())) return;
  state_->items.push_back(std::move(a));
}

void Juggler::Remove(const Animatable* a) {
  if (!a) return;
  for (auto& i : state_->items)
    if (i.get() == a) i.reset();
  if (auto* clip = dynamic_cast<const FrameClip*>(a); clip && clip->juggler_ == state_.get()) {
    for (auto& c : state_->clips)
      if (auto held = c.lock(); held.get() == clip) {
        held->juggler_ = nullptr;
        c.reset();
      }
  }
  state_->Compact();
}

void Juggler::RemoveTweensOf(const DisplayObject* target) {
  for (auto& i : state_->items)
    if (auto* t = dynamic_cast<Tween*>(i.get()); t && t->Targets(target)) i.reset();
  state_->Compact();
}

bool Juggler::Contains(const Animatable* a) const {
  if (!a) return false;
  if (auto* clip = dynamic_cast<const FrameClip*>(a); clip && clip->juggler_ == state_.get()) return true;
  for (const auto& i : state_->items)
    if (i.get() == a) return true;
  return false;
}

// Clips are held weakly, so the juggler does not keep them alive. juggler_ marks which clock a
// clip belongs to.
void Juggler::AddClip(const std::shared_ptr<FrameClip>& clip) {
  if (!clip || clip->juggler_ == state_.get()) return;
  if (clip->juggler_)  // one clock a clip
    if (Juggler* other = static_cast<const State*>(clip->juggler_)->owner) other->Remove(clip.get());
  clip->juggler_ = state_.get();
  state_->clips.push_back(clip);
}

CallHandle Juggler::AddCall(std::shared_ptr<Call> call) {
  // Read before the call is moved into the list, which leaves the pointer empty.
  uint64_t id = call->id;
  state_->items.push_back(std::move(call));
  return CallHandle(state_, id);
}

CallHandle Juggler::DelayCall(double delaySeconds, std::function<void()> fn) {
  if (!fn) fn = [] {};
  return AddCall(
      std::make_shared<Call>(state_.get(), state_->nextCall++, delaySeconds, 0, 1, std::move(fn), nullptr));
}

// The first tick comes after one full period. A repeatCount of 0 or less repeats until cancelled.
CallHandle Juggler::RepeatCall(double periodSeconds, std::function<void(int)> fn, int repeatCount) {
  periodSeconds = std::max(periodSeconds, 1e-6);
  return AddCall(std::make_shared<Call>(state_.get(), state_->nextCall++, periodSeconds, periodSeconds,
                                        std::max(0, repeatCount), nullptr, std::move(fn)));
}

size_t Juggler::Size() const {
  size_t n = 0;
  for (const auto& i : state_->items) n += i != nullptr;
  for (const auto& c : state_->clips) n += !c.expired();
  return n;
}

void Juggler::Clear() {
  for (auto& i : state_->items) i.reset();
  for (auto& c : state_->clips) {
    if (auto clip = c.lock(); clip && clip->juggler_ == state_.get()) clip->juggler_ = nullptr;
    c.reset();
  }
  state_->Compact();
}

// Clear takes this juggler's mark off its clips. A pass still running then sees dead and stops,
// and the cleared owner keeps the state from leading back here.
Juggler::~Juggler() {
  Clear();
  state_->dead = true;
  state_->owner = nullptr;
}

void Juggler::AdvanceTime(double elapsedSeconds) {
  std::shared_ptr<State> s = state_;  // outlives this juggler if a callback destroys it
  if (s->paused) return;
  s->elapsedSeconds += elapsedSeconds;
  ++s->passes;
  // Sizes are taken once, so callbacks that add items cannot lengthen this pass.
  const size_t items = s->items.size(), clips = s->clips.size();
  for (size_t i = 0; i < items && !s->dead; ++i) {
    std::shared_ptr<Animatable> a = s->items[i];  // alive until its step returns
    if (!a) continue;
    a->AdvanceTime(elapsedSeconds);
    // The step may have removed the item already, so the slot is emptied only if it still holds
    // it.
    if (a->Finished() && i < s->items.size() && s->items[i] == a) s->items[i].reset();
  }
  // A pause set by an item's callback stops the clips at once, though the remaining items still
  // get their step.
  for (size_t i = 0; i < clips && !s->dead && !s->paused; ++i) {
    std::shared_ptr<FrameClip> c = s->clips[i].lock();
    if (c) c->AdvanceTime(elapsedSeconds);
  }
  // Must drop before Compact, which does nothing while a pass is counted.
  --s->passes;
  s->Compact();
}

}  // namespace engine
