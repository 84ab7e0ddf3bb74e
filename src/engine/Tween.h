#pragma once
// Tweens: a display object's numeric properties (TweenProperty) moved over a duration on an
// animation clock, with an easing function (Ease) and start, update and completion callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Animatable.h"
#include "engine/DisplayObject.h"

namespace engine {

// The easing functions of tweens.
enum class Ease {
  Linear,
  EaseIn,
  EaseOut,
  EaseInOut,
  EaseOutBack,
  EaseInBack,
  EaseOutBounce,
  EaseOutElastic
};
double ApplyEase(Ease e, double t);

// The properties of a display object that a tween can move.
enum class TweenProperty : uint8_t { X, Y, Alpha, ScaleX, ScaleY, Rotation, PivotX, PivotY };

// Animates numeric properties of one object (held weakly) over a duration, on the animation
// clock of the juggler it is added to.
class Tween : public Animatable {
 public:
  Tween(const DisplayPtr& target, double durationSeconds, Ease ease = Ease::Linear);
  static std::shared_ptr<Tween> Create(const DisplayPtr& target, double durationSeconds,
                                       Ease ease = Ease::Linear) {
    return std::make_shared<Tween>(target, durationSeconds, ease);
  }
  // From the value when the tween starts (after its delay) to `to`; again on the same property
  // changes the end value.
  Tween& Animate(TweenProperty property, float to);
  Tween& MoveTo(float x, float y) { return Animate(TweenProperty::X, x).Animate(TweenProperty::Y, y); }
  Tween& FadeTo(float a) { return Animate(TweenProperty::Alpha, a); }
  Tween& ScaleTo(float s) { return Animate(TweenProperty::ScaleX, s).Animate(TweenProperty::ScaleY, s); }
  double delaySeconds = 0;
  // A tween whose target has been released keeps its time and calls these as usual; only
  // the writes to the target stop. onComplete runs exactly once.
  std::function<void()> onStart, onUpdate, onComplete;
  void AdvanceTime(double elapsedSeconds) override;
  bool Finished() const override { return finished_; }
  double Progress() const;
  DisplayObject* Target() const { return target_.lock().get(); }
  bool Targets(const DisplayObject* o) const;

 private:
  struct Prop {
    float* field = nullptr;
    TweenProperty property = TweenProperty::X;
    float from = 0, to = 0;
  };
  float* Field(TweenProperty property);
  std::weak_ptr<DisplayObject> target_;
  double total_, elapsed_ = 0;
  Ease ease_;
  std::vector<Prop> props_;
  bool started_ = false, finished_ = false;
};

}  // namespace engine
