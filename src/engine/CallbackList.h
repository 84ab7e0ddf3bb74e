#pragma once
// A list of callbacks that hands out handles (engine/Handle.h), typed by Tag.
// It may change while it runs: a callback removed is never called again, one added during a
// dispatch waits for the next. The list (or whoever holds it) may even be destroyed by one of
// its own callbacks: the dispatch then stops after that callback returns.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/Handle.h"

namespace engine {

template <class Tag, class... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;
  using HandleType = Handle<Tag>;

  CallbackList() = default;
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;
  ~CallbackList() {
    core_->dead = true;
    core_->fns.clear();
  }

  HandleType Add(Fn fn) {
    uint64_t id = core_->next++;
    core_->fns.emplace(id, std::move(fn));
    return HandleType(core_, id);
  }
  size_t Size() const { return core_->fns.size(); }
  bool Empty() const { return core_->fns.empty(); }
  void Clear() { core_->fns.clear(); }

  void Dispatch(Args... args) {
    if (core_->fns.empty()) return;
    std::shared_ptr<Core> core = core_;  // outlives this list if a callback destroys it
    const uint64_t last = core->fns.rbegin()->first;
    for (auto it = core->fns.begin(); it != core->fns.end() && it->first <= last;) {
      const uint64_t id = it->first;
      Fn fn = it->second;  // a copy: the callback may remove itself
      fn(args...);
      if (core->dead) return;
      it = core->fns.upper_bound(id);
    }
  }

 private:
  struct Core : Registry {
    std::map<uint64_t, Fn> fns;  // ordered by id = order of adding
    uint64_t next = 1;
    bool dead = false;
    void Unregister(uint64_t id) override { fns.erase(id); }
    bool Registered(uint64_t id) const override { return fns.count(id) != 0; }
  };
  std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace engine
