#pragma once
// The bodies of a level: the pass over the body list with one body's step, creating and removing
// bodies, deaths with coins, corpses and follow-up bodies, falling blocks, and all of the player:
// the first player, the next one after a death, the hero switch, boarding a machine, the fury
// form and bonus weapons. Also the animation kind each body shows.
#include <optional>
#include <string>
#include <vector>

#include "game/Body.h"
#include "world/MapBit.h"
#include "world/eB.h"

namespace game {

class LogicBodys {
 public:
  static inline bool WarningOther = false;  // the noise alert, until the next once-a-second run
  static inline int ENEMIES = 0;
  static inline int LAST_E = 0;
  static inline const std::vector<std::string> bonusGuns = {"rocketLauncher", "doomlaser", "zeusgun",
                                                            "roundgun",       "firegun",   "grenade"};
  static inline const std::vector<std::string> bonusMelee = {"dragon", "zeus", "roundfireball", "chikengun",
                                                             "grenade"};

  // Every body in the list at its start once, in list order; a body removed before its turn
  // is skipped, bodies added during it start next frame.
  static void Frame();
  static void BodyFrame(const BodyPtr& body);
  static BodyPtr CreateBody(const std::string& name, double x, double y, bool active = false);
  static void ReadMapBodys(const std::vector<world::eB>& placements);
  static void DeleteBody(const BodyPtr& body);
  static void DeleteBodySprite(const BodyPtr& body);
  static void DeletePlayer(bool penalty = true);
  static void KillBody(const BodyPtr& body);
  static BodyPtr MakeDeathScreen(const BodyPtr& body);
  static BodyPtr MakeFallingBlock(const world::MapBitPtr& cell);
  static void RageBody(bool death = true);
  static void CreatePlayer(bool switch_ = false, bool next = true, bool first = false);
  static void SetNewWeapon(const std::optional<std::string>& name = std::nullopt);
  static void Kick(const BodyPtr& body);
  static void DrawBody(const BodyPtr& body);

  // Whether the pass steps this body this frame (the rest rule).
  static bool Stepped(const Body& body);
  // An enemy: hostile, alive and with a behaviour.
  static bool IsEnemy(const Body& body);
  // Position and rotation from the physics body, then the contacts; what a body's movement
  // starts with, and all it does until the movement module is set.
  static void FollowPhysics(const BodyPtr& body);
  static bool Listed(const BodyPtr& body);
  static void AddFront(const BodyPtr& body);
  static void AddBack(const BodyPtr& body);

  static void Reset();
};

}  // namespace game
