#pragma once
// One wearable item of a custom hero.
#include <cstdint>
#include <memory>
#include <string>

#include "world/FieldReader.h"

namespace game {

struct Wear {
  std::string name;  // also its language key, its frame in the hero art and, for a weapon, the weapon
  std::string type;  // slot: "head", "body", "leg", "weapon"
  int32_t cost = 0;  // raised by what the item gives when the catalogue is read
  int32_t health = 0;
  double speed = 0;
  double jump = 0;
  std::string group;  // head, body and legs of one group give its set bonus
  bool addfire = false;
  bool addfly = false;
  bool addshok = false;
};

using WearPtr = std::shared_ptr<Wear>;

// Wear files skip a field element whose value is empty, Booleans included.
const world::FieldTable<Wear>& WearFields();

}  // namespace game
