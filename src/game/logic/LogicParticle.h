#pragma once
// The particles of a level: chips, sparks, blood, flesh, leaves and flying bits, each moved by its
// kind without physics, under a limit set by the graphics level. The list is kept oldest first
// (the newest at the back), so the trim that keeps the newest and the oldest is one range erase.
#include <optional>
#include <vector>

#include "game/logic/Force.h"
#include "game/logic/ProtoBody.h"

namespace game {

class LogicParticle {
 public:
  static inline std::vector<ParticlePtr> PARTICALS;  // oldest first
  static inline bool Ready = true;                   // bursts spawn nothing while false
  static inline std::optional<Force> extraforce;     // the wind, added to every particle a frame

  // The level start: limit and decay from the graphics level, the list emptied, no wind.
  static void Set();
  // One pass: every particle present at its start moves once or goes; then the trim.
  static void Frame();
  // A new particle, the newest of the list.
  static void PushPartical(const ParticlePtr& particle);

  static int Limit() { return limit_; }
  static int Decay() { return decay_; }
  // The particle that is `position` places behind the newest (0 is the newest).
  static const ParticlePtr& FromNewest(size_t position) { return PARTICALS[PARTICALS.size() - 1 - position]; }

  static void Reset();

 private:
  static void Remove(Particle& particle);
  static void DrawMc(Particle& particle);
  static void Place(Particle& particle);
  static void Trim();

  static inline int limit_ = 350;
  static inline int decay_ = 1;
};

}  // namespace game
