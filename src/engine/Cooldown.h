#pragma once
// A cooldown for per-body reloads and delays. It is a plain value (copy it, keep one in every
// body) that its owner advances by the play time of each step, in seconds, so it stops when
// the owner stops being stepped (a paused stage) and needs no registration or handle.
//
//   engine::Cooldown reload{0.4};
//   void Step(double elapsedSeconds) {
//     reload.Advance(elapsedSeconds);
//     if (fireHeld && reload.TryStart()) Fire();   // at most one shot each 0.4 s
//   }
//
// A new cooldown is ready. Its period counts from the step that starts it: time left over in
// the step that made it ready is not carried on, so a long pause banks no shots.
namespace engine {

class Cooldown {
 public:
  constexpr Cooldown() = default;
  // A period of 0, below 0 or not a number: always ready.
  constexpr explicit Cooldown(double periodSeconds) : period_(Sane(periodSeconds)) {}

  constexpr void Advance(double elapsedSeconds) {
    // Steps of 1/60 s add up to a period with rounding; a hair of slack keeps them exact.
    constexpr double kSlack = 1e-9;
    if (elapsedSeconds > 0) left_ = left_ > elapsedSeconds + kSlack ? left_ - elapsedSeconds : 0;
  }
  constexpr bool Ready() const { return left_ <= 0; }
  // Begins a full period (again, when one was running).
  constexpr void Start() { left_ = period_; }
  // Begins a wait of its own length, this once (a longer reload after the last round).
  constexpr void StartFor(double waitSeconds) { left_ = Sane(waitSeconds); }
  // Starts when ready and says whether it did: the usual "may I fire now".
  constexpr bool TryStart() {
    if (!Ready()) return false;
    Start();
    return true;
  }
  constexpr void Finish() { left_ = 0; }  // ready now

  constexpr double PeriodSeconds() const { return period_; }
  constexpr void SetPeriodSeconds(double periodSeconds) {
    period_ = Sane(periodSeconds);
  }  // from the next Start
  constexpr double RemainingSeconds() const { return left_; }
  // 0 when just started, 1 when ready (a reload bar); a wait started with StartFor longer than
  // the period shows 0 until it is within one period of its end.
  constexpr double Progress() const {
    if (period_ <= 0 || left_ <= 0) return 1;
    return left_ >= period_ ? 0 : 1 - left_ / period_;
  }

 private:
  static constexpr double Sane(double seconds) { return seconds > 0 ? seconds : 0; }
  double period_ = 0, left_ = 0;
};

}  // namespace engine
