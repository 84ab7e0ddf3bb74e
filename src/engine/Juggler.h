#pragma once
// A stage's animation clock: tweens, frame clips and delayed calls, in seconds.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Animatable.h"
#include "engine/Handle.h"

namespace engine {

class DisplayObject;
class FrameClip;

struct JugglerCallTag;
using CallHandle = Handle<JugglerCallTag>;

// An animation clock, counted in seconds: every stage has one (Stage::juggler) and advances it
// once a frame unless the stage is paused, so pausing a stage stops its tweens, clips and
// delayed calls together. Tweens are held strongly until they finish or are removed; frame
// clips weakly (they stop when their object is released); delayed calls until they run or
// their handle goes. Anything may be added or removed while the clock runs, and a callback may
// even destroy the juggler's stage.
class Juggler {
 public:
  Juggler();
  Juggler(const Juggler&) = delete;
  Juggler& operator=(const Juggler&) = delete;
  ~Juggler();
  void Add(std::shared_ptr<Animatable> a);
  void Remove(const Animatable* a);
  void RemoveTweensOf(const DisplayObject* target);
  bool Contains(const Animatable* a) const;
  // One clock a clip: adding it here takes it off any other.
  void AddClip(const std::shared_ptr<FrameClip>& clip);
  // A one-shot call after `delaySeconds`; a repeating one every `periodSeconds`, `repeatCount`
  // times (0 = for ever), whose handler gets the tick's number from 1.
  CallHandle DelayCall(double delaySeconds, std::function<void()> fn);
  CallHandle RepeatCall(double periodSeconds, std::function<void(int tick)> fn, int repeatCount = 0);
  // Does nothing while paused.
  void AdvanceTime(double elapsedSeconds);
  void SetPaused(bool paused) { state_->paused = paused; }
  bool Paused() const { return state_->paused; }
  double ElapsedSeconds() const { return state_->elapsedSeconds; }  // advanced, pauses left out
  void Clear();
  size_t Size() const;

 private:
  class Call;
  struct State : Registry {
    Juggler* owner = nullptr;
    std::unordered_map<uint64_t, Call*> calls;  // before items: a call leaves this map as it goes
    // Entries are nulled, not erased, while a pass runs: each entry present when the pass
    // starts is advanced once, entries added during it wait for the next pass.
    std::vector<std::shared_ptr<Animatable>> items;
    std::vector<std::weak_ptr<FrameClip>> clips;
    int passes = 0;
    uint64_t nextCall = 1;
    double elapsedSeconds = 0;
    bool paused = false, dead = false;
    void Unregister(uint64_t id) override;
    bool Registered(uint64_t id) const override;
    void Compact();
  };
  CallHandle AddCall(std::shared_ptr<Call> call);
  std::shared_ptr<State> state_;
};

}  // namespace engine
