/*
 * Maps the words in a body's hook fields to small jobs and runs them when the game's body hook
 * fires. Install places one dispatcher in GameHooks, which picks the handler by kind; the handler
 * passes its table and the body's word to Run. The timed frame jobs pace themselves with the
 * body's `fn_timer`, which onFrame counts down and ForceUp also uses, so jobs on one body share
 * that counter.
 */
#include "game/hooks/OnBodyFunctions.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/Trace.h"
#include "game/fzx/Fzx.h"
#include "game/hooks/BulletShield.h"
#include "game/hooks/CoinTaker.h"
#include "game/hooks/EnemyPing.h"
#include "game/hooks/ForceUp.h"
#include "game/hooks/VornDeath.h"
#include "game/logic/GameHooks.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBodys.h"
#include "game/logic/LogicBullets.h"

namespace game {
namespace {

using Table = std::map<std::string, std::function<void(const BodyPtr&)>, std::less<>>;

// Held inside a function, so the set is built on first use and outlives each level until Reset
// empties it.
std::set<std::pair<std::string, std::string>>& Noted() {
  static std::set<std::pair<std::string, std::string>> noted;
  return noted;
}

// Runs the word's function, or notes the unknown word once per field and body name.
void Run(const Table& table, const char* field, const std::string& word, const BodyPtr& body) {
  auto it = table.find(word);
  if (it != table.end()) {
    // `word` refers to the body's own field, which a job may clear, as the hit blow does, so it is
    // not read again after the call.
    it->second(body);
    return;
  }
  // The key leaves out the word itself: a second unknown word in the same field of the same body
  // name stays silent.
  if (Noted().insert({field, body->name}).second)
    engine::Trace(std::string("[BODY HOOK DNE ") + field + " " + word + " " + body->name + "]");
}

void ExplodeAtCentre(const BodyPtr& body) {
  Logic::Blow(body->x, body->y, 100, 32);
}

// A smart shot up and ahead, now and then, while the body holds up without firing.
void ExtraShoot(const BodyPtr& body) {
  Body& b = *body;
  if (b.fn_timer > 0 || !b.move_up || b.fireButtonDown) return;
  const Point fp = FirePoint(b);
  // The y axis points down, so -45 is up to the right and -135 up to the left, matching the
  // facing.
  LogicBullets::CustomShoot("turrelsmart", b.frame_scale >= 0 ? -45 : -135, fp.x, fp.y, 10, b.team);
  // onFrame takes one off before each run, so the next shot can come on the 60th frame from now.
  b.fn_timer = 60;
}

void Spy(const BodyPtr& body) {
  if (body->fn_timer > 0) return;
  EnemyPing{*body};
  // Spaces the pings 180 frames apart by the same countdown.
  body->fn_timer = 180;
}

// The table is built on the first call and shared by all bodies, so a job must keep its state in
// the body it is given.
const Table& FrameTable() {
  static const Table table = {
      {"bulletshield",
       [](const BodyPtr& b) {
         BulletShield{*b, 32, 3};
       }},
      {"bulletshield2",
       [](const BodyPtr& b) {
         BulletShield{*b, 32, 2};
       }},
      {"spy", Spy},
      {"coiner", [](const BodyPtr& b) { CoinTaker{*b}; }},
      {"vorndeath", [](const BodyPtr& b) { VornDeath{*b}; }},
      {"extrashoot", ExtraShoot},
  };
  return table;
}

const Table& HitTable() {
  static const Table table = {
      {"blow",
       [](const BodyPtr& b) {
         // Cleared ahead of the blast, so a hit on this same body during the blast cannot set it
         // off again.
         b->fn_onhit.clear();  // it acts once
         ExplodeAtCentre(b);
       }},
      {"fire", [](const BodyPtr& b) { b->body_in_fire += 60; }},
  };
  return table;
}

const Table& DeathTable() {
  static const Table table = {
      {"blow", ExplodeAtCentre},
      {"deadscreen", [](const BodyPtr& b) { LogicBodys::MakeDeathScreen(b); }},
  };
  return table;
}

const Table& FireTable() {
  static const Table table = {
      {"forceup", [](const BodyPtr& b) { ForceUp{*b}; }},
      {"forceuppower",
       [](const BodyPtr& b) {
         ForceUp{*b, true};
       }},
  };
  return table;
}

}  // namespace

Point BodyCentre(const Body& body) {
  return {body.x, body.y};
}

// Only the x offset is mirrored, and the body's rotation is not applied: an offset of 10 at scale
// -1 lies 10 pixels to the left.
Point FirePoint(const Body& body) {
  return {body.x + body.firePointX * body.frame_scale, body.y + body.firePointY};
}

void MatchPhysicsVelocity(Bullet& bullet) {
  if (!bullet.fzx) return;
  const double a = bullet.force.angle, p = bullet.force.power;
  // Turns a per-frame power into a per-second velocity at 60 frames: power 5 at angle 0 gives 300
  // across and 0 down. Call it after the angle or power has changed.
  Fzx::SetVelocity(bullet.fzx, std::cos(a) * p * 60, std::sin(a) * p * 60);
}

void OnBodyFunctions::onFrame(const BodyPtr& body) {
  // Counts before the job runs, so a timer at 1 reaches 0 and lets the job act in this same frame.
  if (body->fn_timer > 0) --body->fn_timer;
  Run(FrameTable(), "fn_onframe", body->fn_onframe, body);
}

void OnBodyFunctions::onHit(const BodyPtr& body, Bullet*) {
  Run(HitTable(), "fn_onhit", body->fn_onhit, body);
}

void OnBodyFunctions::onDeath(const BodyPtr& body) {
  Run(DeathTable(), "fn_ondeath", body->fn_ondeath, body);
}

void OnBodyFunctions::onFire(const BodyPtr& body) {
  Run(FireTable(), "fn_onfire", body->fn_onfire, body);
}

void OnBodyFunctions::Install() {
  // Starts the level with no words noted, so its unknown ones are traced afresh.
  Reset();
  GameHooks::bodyHook = [](BodyHookKind kind, const BodyPtr& body, Bullet* bullet) {
    switch (kind) {
      case BodyHookKind::frame:
        onFrame(body);
        break;
      case BodyHookKind::hit:
        onHit(body, bullet);
        break;
      case BodyHookKind::death:
        onDeath(body);
        break;
      case BodyHookKind::fire:
        onFire(body);
        break;
    }
  };
}

void OnBodyFunctions::Reset() {
  Noted().clear();
}

}  // namespace game
