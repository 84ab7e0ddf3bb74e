/*
 * Describes the fields of Body as data: each row ties a text name to a pointer to the member. Code
 * that holds the table can then find or walk fields by name without listing them itself. The rows
 * are grouped by subject, from identity and physics through health, weapon, movement and animation
 * to callbacks, behaviour and the my fields. A member without a row cannot be reached through this
 * table.
 */
#include "game/Body.h"

namespace game {

// The table is a static local, so it is built on the first call and shared by all later ones. The
// language makes that first construction run once even when several threads arrive together.
// Callers get a const reference that can be kept while the program runs, and no Body has to exist.
const world::FieldTable<Body>& BodyFields() {
  using world::CopyOnlyField;
  using world::MakeField;
  // The text is a literal of its own, apart from the member's name. Renaming a member in C++
  // therefore leaves the name seen through the table unchanged, while editing the text changes it
  // for every lookup. Spellings such as "move_rigth" and "frame_hight" are part of those names and
  // must match whatever uses them. The row for "mass" points to the member and not to one object's
  // value, so it serves any Body. The rows for fzx_csvector, frames and static_additional are made
  // with CopyOnlyField, the rest with MakeField.
  static const world::FieldTable<Body> table{
      MakeField("name", &Body::name),
      MakeField("model", &Body::model),
      MakeField("hero", &Body::hero),
      MakeField("boss", &Body::boss),
      MakeField("machine", &Body::machine),
      MakeField("price", &Body::price),
      MakeField("ragebody", &Body::ragebody),
      MakeField("dead_body", &Body::dead_body),
      MakeField("team", &Body::team),

      MakeField("fzx_shape", &Body::fzx_shape),
      MakeField("fzx_gmode", &Body::fzx_gmode),
      MakeField("fzx_kinematic", &Body::fzx_kinematic),
      MakeField("fzx_ar", &Body::fzx_ar),
      MakeField("fzx_callback", &Body::fzx_callback),
      CopyOnlyField("fzx_csvector", &Body::fzx_csvector),
      MakeField("mass", &Body::mass),
      MakeField("friction", &Body::friction),
      MakeField("bouncy", &Body::bouncy),
      MakeField("width", &Body::width),
      MakeField("height", &Body::height),
      MakeField("x", &Body::x),
      MakeField("y", &Body::y),
      MakeField("rotation", &Body::rotation),

      MakeField("land_solid", &Body::land_solid),
      MakeField("land_ladder", &Body::land_ladder),
      MakeField("land_hang", &Body::land_hang),

      MakeField("health", &Body::health),
      MakeField("live", &Body::live),
      MakeField("active", &Body::active),
      MakeField("fireproof", &Body::fireproof),
      MakeField("body_in_fire", &Body::body_in_fire),
      MakeField("shokproof", &Body::shokproof),
      MakeField("body_in_shok", &Body::body_in_shok),
      MakeField("kinetickproof", &Body::kinetickproof),
      MakeField("rager", &Body::rager),
      MakeField("canfly", &Body::canfly),
      MakeField("jetpacktime", &Body::jetpacktime),
      MakeField("dismove", &Body::dismove),
      MakeField("freeFrames", &Body::freeFrames),

      MakeField("weapon_name", &Body::weapon_name),
      MakeField("weapon_ammo", &Body::weapon_ammo),
      MakeField("weapon_shoot", &Body::weapon_shoot),
      MakeField("weapon_is_gun", &Body::weapon_is_gun),
      MakeField("weapon_rotor", &Body::weapon_rotor),
      MakeField("fire_range", &Body::fire_range),
      MakeField("firePointX", &Body::firePointX),
      MakeField("firePointY", &Body::firePointY),

      MakeField("move_up", &Body::move_up),
      MakeField("move_down", &Body::move_down),
      MakeField("move_left", &Body::move_left),
      MakeField("move_rigth", &Body::move_rigth),
      MakeField("jumpButtonDown", &Body::jumpButtonDown),
      MakeField("fireButtonDown", &Body::fireButtonDown),
      MakeField("move_power", &Body::move_power),

      MakeField("sprite", &Body::sprite),
      CopyOnlyField("frames", &Body::frames),
      MakeField("frame", &Body::frame),
      MakeField("last_frame", &Body::last_frame),
      MakeField("frame_CSN", &Body::frame_CSN),
      MakeField("frame_scale", &Body::frame_scale),
      MakeField("frame_wide", &Body::frame_wide),
      MakeField("frame_hight", &Body::frame_hight),
      MakeField("fps", &Body::fps),
      MakeField("mframe", &Body::mframe),
      CopyOnlyField("static_additional", &Body::static_additional),

      MakeField("fx_hit", &Body::fx_hit),
      MakeField("fx_on_death", &Body::fx_on_death),
      MakeField("fx_move", &Body::fx_move),
      MakeField("smodel", &Body::smodel),

      MakeField("fn_onframe", &Body::fn_onframe),
      MakeField("fn_onhit", &Body::fn_onhit),
      MakeField("fn_ondeath", &Body::fn_ondeath),
      MakeField("fn_onfire", &Body::fn_onfire),
      MakeField("fn_timer", &Body::fn_timer),

      MakeField("ai", &Body::ai),
      MakeField("iq", &Body::iq),
      MakeField("speed", &Body::speed),
      MakeField("jump_power", &Body::jump_power),
      MakeField("freez_time", &Body::freez_time),

      MakeField("my", &Body::my),
      MakeField("myHead", &Body::myHead),
      MakeField("myBody", &Body::myBody),
      MakeField("myLegs", &Body::myLegs),
      MakeField("myWeapon", &Body::myWeapon),
      MakeField("mySkin", &Body::mySkin),
      MakeField("myHadd", &Body::myHadd),
      MakeField("mySadd", &Body::mySadd),
      MakeField("myJadd", &Body::myJadd),
      MakeField("mySpeedLimit", &Body::mySpeedLimit),
      MakeField("myJumpLimit", &Body::myJumpLimit),
      MakeField("myCanFly", &Body::myCanFly),
  };
  // Returning a reference is sound because the table is static and outlives the call; nothing is
  // copied.
  return table;
}

}  // namespace game
