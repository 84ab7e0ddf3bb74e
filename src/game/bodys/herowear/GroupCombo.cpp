/*
 * Gives a hero template the bonus of its full set by looking the group up in a table of functions
 * that write straight into the body. A bonus overwrites fields set earlier, so it has to run after
 * the items are applied.
 */
#include "game/bodys/herowear/GroupCombo.h"

#include <functional>
#include <map>

namespace game {
namespace {

using Bonus = std::function<void(Body&)>;

const std::map<std::string, Bonus, std::less<>>& Bonuses() {
  static const std::map<std::string, Bonus, std::less<>> table{
      {"acacia",
       [](Body& b) {
         // Reads weapon_name, so the weapon must already be on the body.
         if (b.weapon_name == "cwwclove") {
           b.fn_onframe = "bulletshield2";
           b.ragebody = "zarn002";
         } else {
           b.fn_onframe = "bulletshield";
         }
       }},
      {"extrashoot",
       [](Body& b) {
         b.smodel = "metall";
         b.mass = 20;
         b.fx_hit = "#CHP_nudeiron";
         b.fn_ondeath = "blow";
         b.ragebody = "bigrobotred";
       }},
      {"worker",
       [](Body& b) {
         b.fireproof = true;
         b.health = static_cast<int32_t>(static_cast<uint32_t>(b.health) + 300u);  // wraps as a stored int
         b.fn_onframe = "";
         b.ragebody = "zarn005";
       }},
      {"steam",
       [](Body& b) {
         b.mass = 10;
         // The caller can still take flight away afterwards through myCanFly.
         b.canfly = true;
         b.fn_onframe = "";
         b.ragebody = "zarn004";
       }},
      {"space",
       [](Body& b) {
         b.ragebody = "bigspaceman";
         b.fn_onframe = "bulletshield2";
       }},
      {"robodeath",
       [](Body& b) {
         b.ragebody = "bigrobot";
         b.fx_hit = "#CHP_nudeiron";
         b.fn_ondeath = "blow";
         b.mass = 10;
         b.fn_onframe = "";
       }},
  };
  return table;
}

}  // namespace

void GroupCombo(Body& body, const std::string& group) {
  // Written before the lookup so that a bonus can replace or clear the hook; a group without a
  // table entry keeps its own name there.
  body.fn_onframe = group;
  auto it = Bonuses().find(group);
  if (it != Bonuses().end()) it->second(body);
}

}  // namespace game
