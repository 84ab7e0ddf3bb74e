// The animation clock and what it drives: frame clips, tweens and delayed calls.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Display.h"

namespace engine {

// ---------------------------------------------------------------- MovieClip

MovieClip::MovieClip(std::vector<TexturePtr> frames, double framesPerSecond)
    : Image(frames.empty() ? nullptr : frames.front()), fps(framesPerSecond), frames_(std::move(frames)) {}

void MovieClip::ShowFrame(int frame) {
  current_ = frame;
  // Frames keep their own size: pixel art is never stretched to the first frame's box.
  texture_ = frames_[static_cast<size_t>(frame)];
  ReadjustSize();
}

void MovieClip::Play() {
  if (finished_ && !frames_.empty()) {
    finished_ = false;
    elapsed_ = 0;
    ShowFrame(0);
  }
  playing_ = true;
}

void MovieClip::Stop() {
  playing_ = false;
  finished_ = false;
  elapsed_ = 0;
  if (!frames_.empty()) ShowFrame(0);
}

void MovieClip::SetCurrentFrame(int frame) {
  if (frames_.empty()) return;
  elapsed_ = 0;
  finished_ = false;
  ShowFrame(std::clamp(frame, 0, NumFrames() - 1));
}

void MovieClip::AddFrame(TexturePtr frame) {
  frames_.push_back(std::move(frame));
  if (frames_.size() == 1) ShowFrame(0);
}

void MovieClip::AdvanceTime(double seconds) {
  if (!playing_ || disposed_ || frames_.empty() || fps <= 0 || seconds <= 0) return;
  const double frameTime = 1.0 / fps;
  // Frame steps of 1/60 s add up to a frame time with rounding; a hair of slack keeps them exact.
  constexpr double kSlack = 1e-9;
  elapsed_ += seconds;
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
      auto fn = onComplete;
      fn();
    }
    DispatchEventType("complete");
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
      return t < 0.5 ? ApplyEase(Ease::EaseIn, t * 2) / 2 : ApplyEase(Ease::EaseOut, t * 2 - 1) / 2 + 0.5;
    case Ease::EaseInBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::EaseOutBack: {
      double u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::EaseOutBounce: {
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
      if (t <= 0 || t >= 1) return t;
      constexpr double p = 0.3, s = p / 4;
      return std::pow(2.0, -10 * t) * std::sin((t - s) * (2 * std::numbers::pi) / p) + 1;
    }
  }
  return t;
}

// ---------------------------------------------------------------- Tween

Tween::Tween(const DisplayPtr& target, double seconds, Ease ease)
    : target_(target), total_(std::max(0.0, seconds)), ease_(ease) {}

float* Tween::Field(const std::string& prop) {
  auto t = target_.lock();
  if (!t) return nullptr;
  DisplayObject& o = *t;
  if (prop == "x") return &o.x;
  if (prop == "y") return &o.y;
  if (prop == "alpha") return &o.alpha;
  if (prop == "scaleX") return &o.scaleX;
  if (prop == "scaleY") return &o.scaleY;
  if (prop == "rotation") return &o.rotation;
  if (prop == "pivotX") return &o.pivotX;
  if (prop == "pivotY") return &o.pivotY;
  return nullptr;
}

Tween& Tween::Animate(const std::string& property, float to) {
  float* f = Field(property);
  if (!f) return *this;
  for (Prop& p : props_)
    if (p.name == property) {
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

double Tween::Progress() const {
  if (finished_) return 1;
  double run = elapsed_ - delay;
  if (run <= 0) return 0;
  return total_ <= 0 ? 1 : std::min(1.0, run / total_);
}

void Tween::AdvanceTime(double seconds) {
  if (finished_) return;
  elapsed_ += std::max(0.0, seconds);
  if (elapsed_ < delay) return;
  auto target = target_.lock();  // held while this step writes and its callbacks run
  if (!started_) {
    started_ = true;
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
    finished_ = true;
    if (onComplete) {
      auto fn = onComplete;
      fn();
    }
  }
}

// ---------------------------------------------------------------- Juggler

namespace {
class DelayedCall : public Animatable {
 public:
  DelayedCall(double seconds, std::function<void()> fn) : left_(seconds), fn_(std::move(fn)) {}
  void AdvanceTime(double seconds) override {
    if (done_) return;
    left_ -= seconds;
    if (left_ > 1e-9) return;
    done_ = true;
    auto fn = std::move(fn_);
    if (fn) fn();
  }
  bool Finished() const override { return done_; }

 private:
  double left_;
  std::function<void()> fn_;
  bool done_ = false;
};
}  // namespace

void Juggler::Add(std::shared_ptr<Animatable> a) {
  if (!a || Contains(a.get())) return;
  items_.push_back(std::move(a));
}

void Juggler::Remove(const Animatable* a) {
  if (!a) return;
  for (auto& i : items_)
    if (i.get() == a) i.reset();
  if (auto* clip = dynamic_cast<const MovieClip*>(a); clip && clip->juggler_ == this) {
    for (auto& c : clips_)
      if (auto held = c.lock(); held.get() == clip) {
        held->juggler_ = nullptr;
        c.reset();
      }
  }
  Compact();
}

void Juggler::RemoveTweensOf(const DisplayObject* target) {
  for (auto& i : items_)
    if (auto* t = dynamic_cast<Tween*>(i.get()); t && t->Targets(target)) i.reset();
  Compact();
}

bool Juggler::Contains(const Animatable* a) const {
  if (!a) return false;
  if (auto* clip = dynamic_cast<const MovieClip*>(a); clip && clip->juggler_ == this) return true;
  for (const auto& i : items_)
    if (i.get() == a) return true;
  return false;
}

void Juggler::AddClip(const std::shared_ptr<MovieClip>& clip) {
  if (!clip || clip->juggler_ == this) return;
  if (clip->juggler_) const_cast<Juggler*>(clip->juggler_)->Remove(clip.get());  // one clock a clip
  clip->juggler_ = this;
  clips_.push_back(clip);
}

std::shared_ptr<Animatable> Juggler::DelayCall(double seconds, std::function<void()> fn) {
  auto call = std::make_shared<DelayedCall>(seconds, std::move(fn));
  items_.push_back(call);
  return call;
}

size_t Juggler::Size() const {
  size_t n = 0;
  for (const auto& i : items_) n += i != nullptr;
  for (const auto& c : clips_) n += !c.expired();
  return n;
}

void Juggler::Clear() {
  for (auto& i : items_) i.reset();
  for (auto& c : clips_) {
    if (auto clip = c.lock(); clip && clip->juggler_ == this) clip->juggler_ = nullptr;
    c.reset();
  }
  Compact();
}

Juggler::~Juggler() {
  Clear();
}

void Juggler::Compact() {
  if (passes_ > 0) return;
  std::erase_if(items_, [](const auto& i) { return !i; });
  std::erase_if(clips_, [](const auto& c) { return c.expired(); });
}

void Juggler::AdvanceTime(double seconds) {
  ++passes_;
  const size_t items = items_.size(), clips = clips_.size();
  for (size_t i = 0; i < items; ++i) {
    std::shared_ptr<Animatable> a = items_[i];  // alive until its step returns
    if (!a) continue;
    a->AdvanceTime(seconds);
    if (a->Finished() && i < items_.size() && items_[i] == a) items_[i].reset();
  }
  for (size_t i = 0; i < clips; ++i) {
    std::shared_ptr<MovieClip> c = clips_[i].lock();
    if (c) c->AdvanceTime(seconds);
  }
  --passes_;
  Compact();
}

}  // namespace engine
