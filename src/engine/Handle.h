#pragma once
// Registrations (frame listeners, timers, input and display listeners, delayed calls) come back
// as handles. A handle is move-only; destroying it, resetting it or assigning another to it
// unregisters. The owner may go first: its handles then do nothing. Each kind of registration
// has its own handle type (the Tag), so a timer handle cannot stand where a key listener's is
// expected, and there are no bare ids to hand to the wrong owner.
//
//   engine::FrameHandle tick_ = loop.AddFrameListener([this] { Step(); });  // ends with `this`
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

// What an owner shares with the handles of its registrations; they hold it weakly.
class Registry {
 public:
  virtual ~Registry() = default;
  virtual void Unregister(uint64_t id) = 0;
  virtual bool Registered(uint64_t id) const = 0;
};

template <class Tag>
class [[nodiscard]] Handle {
 public:
  Handle() = default;
  Handle(std::weak_ptr<Registry> owner, uint64_t id) : owner_(std::move(owner)), id_(id) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept : owner_(std::move(other.owner_)), id_(std::exchange(other.id_, 0)) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Reset();
      owner_ = std::move(other.owner_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~Handle() { Reset(); }

  // Unregisters now (nothing when already gone). Safe inside the registration's own callback.
  void Reset() {
    if (id_ == 0) return;
    if (auto owner = owner_.lock()) owner->Unregister(id_);
    owner_.reset();
    id_ = 0;
  }
  // True while the registration is still there: its owner lives, it was not removed, and a
  // one-shot has not yet run.
  bool Active() const {
    if (id_ == 0) return false;
    auto owner = owner_.lock();
    return owner && owner->Registered(id_);
  }
  explicit operator bool() const { return Active(); }
  // Lets go without unregistering: the registration then lasts as long as its owner. Only for
  // callbacks that capture nothing that can die before the owner (an object listening to itself).
  void Detach() {
    owner_.reset();
    id_ = 0;
  }

 private:
  std::weak_ptr<Registry> owner_;
  uint64_t id_ = 0;
};

}  // namespace engine
