/*
 * Folds Chipmunk's per-shape contact callbacks into counted pairs of links and later applies the
 * results to the bodies' health and `land_ladder`. During cpSpaceStep the handlers filter contacts
 * by category, update `g.pairs` and append to `g.queue`, leaving game bodies alone. Dispatch then
 * drains the queue and offers each event to the listeners in both orders of the pair. The step
 * number in `g` advances only in Dispatch, so it must run after each step, or lasting contacts
 * count as already reported.
 */
#include "game/fzx/Callbacks.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Trace.h"
#include "game/fzx/Fzx.h"

namespace game {
namespace {

enum class Kind { End, Begin, Ongoing };

struct Event {
  Kind kind;
  bool sensor;
  FzxLinkPtr a, b;
};

// The shape pairs in contact between two bodies, by kind of contact. A pair keeps both links
// alive, so the keys stay unique while it is tracked.
struct Pair {
  FzxLinkPtr a, b;
  int sensors = 0, collisions = 0;
  // Zero means not queued yet; `g.step` starts at 1, so a fresh pair never looks already stamped.
  uint64_t sensorStep = 0, collisionStep = 0;  // the last step with an "ongoing" queued
  uint64_t serial = 0;                         // order of the pair's first contact
};

using PairKey = std::pair<const FzxLink*, const FzxLink*>;
struct PairHash {
  size_t operator()(const PairKey& k) const {
    return std::hash<const void*>()(k.first) * 31 + std::hash<const void*>()(k.second);
  }
};

struct State {
  bool on = false;
  uint64_t step = 1;
  uint64_t serial = 0;
  std::unordered_map<PairKey, Pair, PairHash> pairs;
  std::vector<Event> queue;
  bool hitHookTraced = false;
} g;

// Whether any listener could take an event of this pair: most contacts (bodies on plain ground)
// need no bookkeeping at all.
bool OneWay(uint32_t a, uint32_t b, bool sensor) {
  if (sensor)
    return ((a & Callbacks::MB_HITTERS) && (b & Callbacks::MAIN)) ||
           ((a & Callbacks::MB_LADDERS) && (b & Callbacks::PLAYER));
  return (a & (Callbacks::MINE | Callbacks::HEAVY | Callbacks::HITTER)) && (b & Callbacks::MAIN);
}
bool Listened(const FzxLink* a, const FzxLink* b, bool sensor) {
  return OneWay(a->categories, b->categories, sensor) || OneWay(b->categories, a->categories, sensor);
}

Pair* PairOf(cpArbiter* arb, bool& sensor) {
  cpShape *sa, *sb;
  cpArbiterGetShapes(arb, &sa, &sb);
  sensor = cpShapeGetSensor(sa) || cpShapeGetSensor(sb);
  cpBody *ba = cpShapeGetBody(sa), *bb = cpShapeGetBody(sb);
  const FzxLink *ra = Fzx::Link(ba), *rb = Fzx::Link(bb);
  if (!ra || !rb || !Listened(ra, rb, sensor)) return nullptr;
  // Ordering by address gives one key for both shape orders. The bodies swap along, since
  // SharedLink finds the owning pointers by body.
  if (ra > rb) {
    std::swap(ra, rb);
    std::swap(ba, bb);
  }
  auto [it, fresh] = g.pairs.try_emplace({ra, rb});
  if (fresh) {
    it->second.serial = ++g.serial;
    it->second.a = Fzx::SharedLink(ba);
    it->second.b = Fzx::SharedLink(bb);
    if (!it->second.a || !it->second.b) {
      g.pairs.erase(it);
      return nullptr;
    }
  }
  return &it->second;
}

cpBool Begin(cpArbiter* arb, cpSpace*, cpDataPointer) {
  if (!g.on) return cpTrue;
  bool sensor;
  if (Pair* p = PairOf(arb, sensor)) {
    int& count = sensor ? p->sensors : p->collisions;
    // Only the change from 0 to 1 is an event: a capsule's two circles entering one ladder cell
    // count 1, then 2, and queue one begin.
    if (count++ == 0) g.queue.push_back({Kind::Begin, sensor, p->a, p->b});
  }
  // False would make the engine ignore this contact until the shapes separate.
  return cpTrue;
}

cpBool PreSolve(cpArbiter* arb, cpSpace*, cpDataPointer) {
  if (!g.on) return cpTrue;
  // Runs before the listener filter, because plain ground contacts, which PairOf turns away, need
  // their normals smoothed too.
  Fzx::SmoothSeams(arb);
  bool sensor;
  if (Pair* p = PairOf(arb, sensor)) {
    uint64_t& stamp = sensor ? p->sensorStep : p->collisionStep;
    if (stamp != g.step) {
      stamp = g.step;
      g.queue.push_back({Kind::Ongoing, sensor, p->a, p->b});
    }
  }
  return cpTrue;
}

void Separate(cpArbiter* arb, cpSpace*, cpDataPointer) {
  if (!g.on) return;
  bool sensor;
  cpShape *sa, *sb;
  cpArbiterGetShapes(arb, &sa, &sb);
  const FzxLink* la = Fzx::Link(cpShapeGetBody(sa));
  const FzxLink* lb = Fzx::Link(cpShapeGetBody(sb));
  sensor = cpShapeGetSensor(sa) || cpShapeGetSensor(sb);
  if (!la || !lb || !Listened(la, lb, sensor)) return;
  if (la > lb) std::swap(la, lb);
  auto it = g.pairs.find({la, lb});
  if (it == g.pairs.end()) return;
  Pair& p = it->second;
  int& count = sensor ? p.sensors : p.collisions;
  // The event copies both owning pointers before the pair is erased below, so the links outlast a
  // body removed meanwhile. Two circles leaving count 2, 1, 0 and queue one end.
  if (count > 0 && --count == 0) g.queue.push_back({Kind::End, sensor, p.a, p.b});
  if (p.sensors == 0 && p.collisions == 0) g.pairs.erase(it);
}

bool Has(const FzxLink& link, uint32_t category) {
  return (link.categories & category) != 0;
}

// The six listeners, for one order of the pair (`a` the tagged side).
void Handle(const Event& e, const FzxLink& a, const FzxLink& b) {
  switch (e.kind) {
    case Kind::Begin:
      if (e.sensor) return;
      if (Has(a, Callbacks::MINE) && Has(b, Callbacks::MAIN) && !b.owner.expired())
        if (BodyPtr mine = a.owner.lock()) mine->health = 0;
      if (Has(a, Callbacks::HITTER) && Has(b, Callbacks::MAIN)) {
        BodyPtr hitter = a.owner.lock(), other = b.owner.lock();
        // Without `additional` a hitter strikes at first touch; with it, `hitterready` is read at
        // dispatch. A contact begun while not ready is not tried again until it ends and begins
        // anew.
        if (hitter && other && (!hitter->additional || hitter->additional->hitterready)) other->health = 0;
      }
      return;
    case Kind::Ongoing:
      if (!e.sensor) {
        if (Has(a, Callbacks::HEAVY) && Has(b, Callbacks::MAIN) && Callbacks::Crushes(a, b))
          if (BodyPtr other = b.owner.lock()) other->health = 0;
        return;
      }
      if (Has(a, Callbacks::MB_HITTERS) && Has(b, Callbacks::MAIN)) {
        world::MapBitPtr cell = a.cell.lock();
        BodyPtr body = b.owner.lock();
        if (cell && body) {
          if (Callbacks::BodyHitBit) {
            Callbacks::BodyHitBit(body, cell);
          } else if (!g.hitHookTraced) {
            g.hitHookTraced = true;
            engine::Trace("[HOOK BodyHitBit NOT SET]");
          }
        }
      }
      if (Has(a, Callbacks::MB_LADDERS) && Has(b, Callbacks::PLAYER))
        if (BodyPtr player = b.owner.lock()) player->land_ladder = true;
      return;
    case Kind::End:
      if (e.sensor && Has(a, Callbacks::MB_LADDERS) && Has(b, Callbacks::PLAYER))
        if (BodyPtr player = b.owner.lock()) player->land_ladder = false;
      return;
  }
}

}  // namespace

void Callbacks::SetCallBack(FzxLink& link, const Body* body, const world::MapBit* cell,
                            const std::string& group) {
  if (group == "player") {
    link.categories |= PLAYER;
    return;
  }
  if (body) {
    if (body->fzx_callback == "mine") link.categories |= MINE;
    if (body->fzx_callback == "heavy") link.categories |= HEAVY;
    // Losing MAIN keeps a hitter from being a target itself, of mines, crushing and hit tiles.
    if (body->fzx_callback == "hitter") link.categories = (link.categories | HITTER) & ~MAIN;
  }
  if (cell) {
    // A ladder with a hit function gets neither category, matching PlaceMb, which gives it a plain
    // solid box.
    if (!cell->bit->fn_hit.empty() && !cell->bit->ladder) link.categories |= MB_HITTERS;
    if (cell->bit->ladder && cell->bit->fn_hit.empty()) link.categories |= MB_LADDERS;
  }
}

void Callbacks::Set(cpSpace* space, bool clean) {
  g.queue.clear();
  g.pairs.clear();
  g.on = !clean;
  if (!space) return;
  cpCollisionHandler* h = cpSpaceAddDefaultCollisionHandler(space);
  if (clean) {
    h->beginFunc = [](cpArbiter*, cpSpace*, cpDataPointer) -> cpBool { return cpTrue; };
    h->preSolveFunc = [](cpArbiter*, cpSpace*, cpDataPointer) -> cpBool { return cpTrue; };
    h->separateFunc = [](cpArbiter*, cpSpace*, cpDataPointer) {};
    return;
  }
  h->beginFunc = Begin;
  h->preSolveFunc = PreSolve;
  h->separateFunc = Separate;
}

void Callbacks::Dispatch() {
  // The engine reports no contacts of sleeping bodies, but a body asleep in a damage tile or on a
  // ladder still overlaps it: such pairs get their step's event here, in the order they met.
  std::vector<const Pair*> asleep;
  // A count above zero means no separation came, and the stale stamp means PreSolve did not run
  // for the pair this step.
  for (const auto& [key, p] : g.pairs)
    if (p.sensors > 0 && p.sensorStep != g.step) asleep.push_back(&p);
  // The hash map has no useful order, so the serial restores it. Pointers into the map stay valid,
  // as nothing is added or erased here.
  std::sort(asleep.begin(), asleep.end(), [](const Pair* x, const Pair* y) { return x->serial < y->serial; });
  for (const Pair* p : asleep) g.queue.push_back({Kind::Ongoing, true, p->a, p->b});

  std::vector<Event> events;
  // Listeners may remove bodies, which can call Separate and append to `g.queue`; the swap leaves
  // those events for the next dispatch and this loop's vector unchanged.
  events.swap(g.queue);
  ++g.step;
  for (Kind kind : {Kind::End, Kind::Begin, Kind::Ongoing}) {
    for (const Event& e : events) {
      if (e.kind != kind) continue;
      ++dispatched;
      Handle(e, *e.a, *e.b);
      Handle(e, *e.b, *e.a);
    }
  }
}

// Y grows downward, so the heavy body must be moving down with the other's centre below its lower
// half. The negated comparisons also refuse NaN.
bool Callbacks::Crushes(const FzxLink& heavy, const FzxLink& other) {
  BodyPtr h = heavy.owner.lock(), b = other.owner.lock();
  if (!h || !b || !heavy.body || !other.body) return false;
  if (!b->land_solid || b->land_hang) return false;
  if (!(heavy.gravityMass > other.gravityMass)) return false;
  const cpVect hv = cpBodyGetVelocity(heavy.body);
  if (!(hv.y > 20 || (Fzx::IsKinematic(heavy.body) && hv.y > 0))) return false;
  const cpVect hp = cpBodyGetPosition(heavy.body), bp = cpBodyGetPosition(other.body);
  // With a width of 32 the centres must be less than 14.4 apart, so a graze at the edge does not
  // crush.
  if (!(std::fabs(hp.x - bp.x) < h->width / 2 * 0.9)) return false;
  if (cpBodyGetType(other.body) != CP_BODY_TYPE_DYNAMIC) return false;
  return bp.y > hp.y + Fzx::Bounds(heavy.body).height / 2;
}

void Callbacks::Reset() {
  // Also releases the links held by pairs and events; handlers left in a space stay idle until the
  // next Set.
  g = State{};
  dispatched = 0;
  BodyHitBit = nullptr;
}

}  // namespace game
