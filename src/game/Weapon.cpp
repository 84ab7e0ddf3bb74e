/*
 * Builds the weapon catalogue from XML documents and looks weapons up by name. SetWeapon reads
 * each record through WeaponFields, derives its fire range, stores it, and then breaks "$" chains
 * that lead back to their start. The chain check has to wait until every document is read, because
 * a weapon may name one that comes later.
 */
#include "game/Weapon.h"

#include <algorithm>
#include <limits>
#include <set>

#include "engine/Trace.h"

namespace game {

const world::FieldTable<Weapon>& WeaponFields() {
  using world::MakeField;
  static const world::FieldTable<Weapon> table{
      MakeField("name", &Weapon::name),
      MakeField("type", &Weapon::type),
      MakeField("ammo", &Weapon::ammo),
      MakeField("reload", &Weapon::reload),
      MakeField("power", &Weapon::power),
      MakeField("range", &Weapon::range),
      MakeField("speed", &Weapon::speed),
      MakeField("life_time", &Weapon::life_time),
      MakeField("angle", &Weapon::angle),
      MakeField("angle_range", &Weapon::angle_range),
      MakeField("angle_curve", &Weapon::angle_curve),
      MakeField("kinetik", &Weapon::kinetik),
      MakeField("falling", &Weapon::falling),
      MakeField("timebomb", &Weapon::timebomb),
      MakeField("fzx", &Weapon::fzx),
      MakeField("roundgun", &Weapon::roundgun),
      MakeField("bps", &Weapon::bps),
      MakeField("barrels", &Weapon::barrels),
      MakeField("barrels_wide", &Weapon::barrels_wide),
      MakeField("shootcount", &Weapon::shootcount),
      MakeField("settarget", &Weapon::settarget),
      MakeField("inflaming", &Weapon::inflaming),
      MakeField("inShok", &Weapon::inShok),
      MakeField("next", &Weapon::next),
      MakeField("bullet_sprite", &Weapon::bullet_sprite),
      MakeField("fps", &Weapon::fps),
      MakeField("pX", &Weapon::pX),
      MakeField("pY", &Weapon::pY),
      MakeField("fx_fly", &Weapon::fx_fly),
      MakeField("fx_bullet_hit", &Weapon::fx_bullet_hit),
      MakeField("fx_shoot", &Weapon::fx_shoot),
      MakeField("shell", &Weapon::shell),
      MakeField("quiet", &Weapon::quiet),
      MakeField("smodel", &Weapon::smodel),
      MakeField("fire_range", &Weapon::fire_range),
  };
  return table;
}

void Weapon::SetWeapon(const DocumentList& documents) {
  // Weapons still held by bodies or bullets live on through their shared pointers, but lookups no
  // longer find them.
  List.clear();
  for (const pugi::xml_document* doc : documents) {
    if (!doc) continue;
    for (pugi::xml_node element : doc->document_element().children()) {
      if (element.type() != pugi::node_element) continue;
      auto weapon = std::make_shared<Weapon>();
      weapon->name = element.attribute("name").value();
      weapon->type = element.attribute("type").value();
      world::ReadFields(*weapon, element, WeaponFields());
      // Must follow ReadFields, since the range is worked out from the type, speed and life time
      // just read.
      FireRange(*weapon);
      if (weapon->type != "gun" && weapon->type != "special")
        engine::Trace("[WEAPON " + weapon->name + " " + weapon->type + "]");
      List[weapon->name] = std::move(weapon);
    }
  }
  // A "$" chain that comes back to its own weapon would fire without end: such a weapon is read
  // without its follow-up.
  std::vector<WeaponPtr> looping;
  // Follows the chain from each weapon in turn. If A has "$B" and B has "$A", the walk from A
  // meets A again and the walk from B meets B, so both are listed. Clearing waits until all walks
  // are done; clearing A at once would hide the loop from B's walk.
  for (const auto& [name, weapon] : List) {
    std::set<std::string, std::less<>> seen;
    for (const Weapon* w = weapon.get(); w && w->next.size() > 1 && w->next[0] == '$';) {
      const std::string_view chained = std::string_view(w->next).substr(1);
      if (chained == name) {
        looping.push_back(weapon);
        break;
      }
      // Stops at a loop that does not include the starting weapon. With C leading to A, and A and
      // B to each other, the walk from C ends at the second A and C keeps its follow-up.
      if (!seen.emplace(chained).second) break;
      auto it = List.find(chained);
      // A name that is not in the catalogue ends the chain.
      w = it == List.end() ? nullptr : it->second.get();
    }
  }
  for (const WeaponPtr& w : looping) {
    engine::Trace("[WEAPON CHAIN LOOPS " + w->name + " " + w->next + "]");
    w->next.clear();
  }
}

// A range given in the file is kept as the base; only 0 is derived from speed and life time. Run
// it once per record, because a slime's result would be shortened again by a second call: 36 would
// become 10.
void Weapon::FireRange(Weapon& w) {
  // The product is taken in 64 bits (it cannot overflow there) and held to the int range before
  // it is narrowed, so a huge speed and life time give the longest range, never a wrapped one.
  if (w.fire_range == 0)
    w.fire_range = static_cast<int32_t>(std::clamp<int64_t>(int64_t{w.speed} * w.life_time,
                                                            std::numeric_limits<int32_t>::min(),
                                                            std::numeric_limits<int32_t>::max()));
  // Speed 2 and life time 60 give 120, which becomes 36 for a slime. This comes before the cap, so
  // the cap applies to the shortened value.
  if (w.type == "slime") w.fire_range = static_cast<int32_t>(w.fire_range * 0.3);
  // A kick uses its own reach and ignores whatever was worked out above.
  if (w.type == "kick") w.fire_range = w.range;
  // The longest range is 70, and a result of 0 also becomes 70, as for a kick without a range.
  // Speed 10 with life time 180 gives 1800 and ends at 70.
  if (w.fire_range > 70 || w.fire_range == 0) w.fire_range = 70;
}

WeaponPtr Weapon::GetWeapon(std::string_view name) {
  auto it = List.find(name);
  return it == List.end() ? nullptr : it->second;
}

void Weapon::Reset() {
  List.clear();
}

}  // namespace game
