#pragma once
// Weapons that the bullet rules cannot express, dispatched by weapon name. A body fires one (no
// bullet given), or a bullet ends on one (no body given). Each weapon is a class whose
// constructor does the whole effect at once.
#include <string>

#include "game/Body.h"
#include "game/Bullet.h"

namespace game {

struct WeaponSpecial {
  // Runs the special weapon of that name; a name it does not list, or a weapon whose body, bullet
  // or player is missing, does nothing.
  static void Shoot(const std::string& name, const BodyPtr& body = nullptr, Bullet* bullet = nullptr);

  // Connects the bullet module's special shots to Shoot; every level start.
  static void Install();
  // Forgets the names noted as unknown.
  static void Reset();
};

}  // namespace game
