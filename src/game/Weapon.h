#pragma once
// One weapon (gun, melee strike or special weapon), shared by everything that fires it, and the
// weapon catalogue filled from the weapon files at every level start.
#include <cstdint>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "game/Documents.h"
#include "world/FieldReader.h"

namespace game {

struct Weapon;
using WeaponPtr = std::shared_ptr<Weapon>;

struct Weapon {
  std::string name;  // the key in List; a worn weapon item has the same name
  std::string type;  // "gun", "guntarget", "kick", "kickextra", "slime", "special"
  int32_t ammo = 0;
  int32_t reload = 100;
  int32_t power = 0;
  int32_t range = 0;
  int32_t speed = 0;  // pixels a frame
  int32_t life_time = 180;
  double angle = 0;
  double angle_range = 0;
  double angle_curve = 0;
  double kinetik = 0;
  bool falling = false;
  bool timebomb = false;
  bool fzx = false;
  bool roundgun = false;
  int32_t bps = 1;
  int32_t barrels = 1;
  int32_t barrels_wide = 0;
  int32_t shootcount = 0;  // bullets fired with this record, by all its users together
  bool settarget = false;
  int32_t inflaming = 0;
  int32_t inShok = 0;
  std::string next;  // "#ricochet", "#boom", "$" + weapon, or a special weapon
  std::string bullet_sprite;
  int32_t fps = 20;
  double pX = 0, pY = 0;
  std::string fx_fly;
  std::string fx_bullet_hit;
  std::string fx_shoot;
  std::string shell;
  bool quiet = false;
  std::string smodel;
  int32_t fire_range = 0;

  // Name to record; replaced at every level start, kept until the next one.
  static inline std::map<std::string, WeaponPtr, std::less<>> List;

  // Replaces List by the records of every weapon file, in the order given; a later record of a
  // name replaces an earlier one.
  static void SetWeapon(const DocumentList& documents);
  // The fire range that behaviours use, derived from the record.
  static void FireRange(Weapon& weapon);
  // The record of that name, or none.
  static WeaponPtr GetWeapon(std::string_view name);

  static void Reset();
};

const world::FieldTable<Weapon>& WeaponFields();

}  // namespace game
