/*
 * Maps weapon names to actions of one common shape, taking a body and a bullet, either of which
 * may be null. Install puts Shoot behind the game's hook; Shoot looks the name up and runs the
 * action, which builds a weapon object for its constructor's effect alone. Names not in the table
 * are traced, and the set of those already traced is shared state that Install clears.
 */
#include "game/weapons/WeaponSpecial.h"

#include <functional>
#include <map>
#include <set>

#include "engine/Trace.h"
#include "game/Weapon.h"
#include "game/hooks/OnBodyFunctions.h"
#include "game/logic/GameHooks.h"
#include "game/logic/Logic.h"
#include "game/weapons/AirGun.h"
#include "game/weapons/BigCannon.h"
#include "game/weapons/BossPlayerAutogun.h"
#include "game/weapons/Chikengun.h"
#include "game/weapons/FakeTeslagun.h"
#include "game/weapons/MineGuns.h"
#include "game/weapons/TechFireRound.h"
#include "game/weapons/Teslagun.h"
#include "game/weapons/VornGun.h"
#include "game/weapons/XsvdShoot.h"
#include "game/weapons/Zeus.h"
#include "game/weapons/Zeusgun.h"

namespace game {
namespace {

using Action = std::function<void(const BodyPtr&, Bullet*)>;

// The player weapons act from the player whoever fired them; the rest need the body or the bullet
// they name.
template <class W>
Action FromPlayer() {
  // Ignores both arguments; the temporary does all its work while being constructed and is gone at
  // once.
  return [](const BodyPtr&, Bullet*) {
    if (Logic::PLAYER) W{};
  };
}
template <class W>
Action FromBody() {
  // The null check must come before the dereference, since a shot from an ended bullet brings no
  // body.
  return [](const BodyPtr& body, Bullet*) {
    if (body) W{*body};
  };
}
// The action keeps the bare pointer, so the weapon name must outlive the table, as a string
// literal does. The count is fixed at five shots.
Action FireRound(const char* weapon, double firstOffset, double range) {
  return [=](const BodyPtr&, Bullet* bullet) {
    if (bullet) TechFireRound{*bullet, weapon, firstOffset, range, 5};
  };
}

// Built on the first call and constant afterwards. A new special weapon needs an entry here,
// wrapped so that it checks whichever of body, bullet or player it uses.
const std::map<std::string, Action, std::less<>>& Table() {
  static const std::map<std::string, Action, std::less<>> table = {
      {"zeus", FromPlayer<Zeus>()},
      {"zeusgun", FromPlayer<Zeusgun>()},
      {"teslagun", FromPlayer<Teslagun>()},
      {"chikengun", FromPlayer<Chikengun>()},
      {"faketesla", FromBody<FakeTeslagun>()},
      {"cwwsnipernext",
       [](const BodyPtr&, Bullet* bullet) {
         if (bullet) XsvdShoot{*bullet};
       }},
      {"cwwvorn", FromBody<VornGun>()},
      {"cwwair",
       [](const BodyPtr& body, Bullet*) {
         if (!body) return;
         const Point fp = FirePoint(*body);
         AirGun{fp.x, fp.y, body->frame_scale, body->team};
       }},
      {"salut", FireRound("miniguncutted", -30, 60)},
      {"selfkiller", FromBody<MineGuns>()},
      {"techfireround", FireRound("firegun", -45, 90)},
      {"railjungun", FromBody<BossPlayerAutogun>()},
      {"railjungunavio", FromBody<BossPlayerAutogun>()},
      {"bigcannonboss",
       [](const BodyPtr& body, Bullet*) {
         // The team comes from the firing body, while the heading is fixed at -90, straight up.
         if (!body) return;
         const Point fp = FirePoint(*body);
         BigCannon{fp.x, fp.y, -90, body->team};
       }},
  };
  return table;
}

// Pairs of weapon name and owner that were already traced; kept in a function so that it exists
// before its first use.
std::set<std::pair<std::string, std::string>>& Noted() {
  static std::set<std::pair<std::string, std::string>> noted;
  return noted;
}

}  // namespace

void WeaponSpecial::Shoot(const std::string& name, const BodyPtr& body, Bullet* bullet) {
  const auto& table = Table();
  if (auto it = table.find(name); it != table.end()) {
    it->second(body, bullet);
    return;
  }
  // Noted once a level for each body, or each weapon whose bullets end on it.
  const std::string who = body ? body->name : bullet && bullet->weapon ? bullet->weapon->name : std::string();
  // The insert reports whether the pair is new, so a body firing an unknown weapon again and again
  // leaves a single trace line. With neither a body nor a bullet's weapon the owner is an empty
  // string.
  if (Noted().insert({name, who}).second) engine::Trace("[SPECIAL WEAPON DNE " + name + " " + who + "]");
}

// Clearing first lets each level report its unknown names afresh; assigning the hook replaces the
// earlier one, so repeated calls do not pile up.
void WeaponSpecial::Install() {
  Reset();
  GameHooks::specialShoot = [](const std::string& name, const BodyPtr& body, Bullet* bullet) {
    Shoot(name, body, bullet);
  };
}

void WeaponSpecial::Reset() {
  Noted().clear();
}

}  // namespace game
