#pragma once
// The one record of every actor in a level: heroes, enemies, civilians, turrets, mines, bosses,
// vehicles, elevators, props, corpses and falling blocks. Its kind follows from `model`, `team`,
// `iq` and its flags; the behaviours, movement and drawing read and write these fields directly.
// Templates of it form the body catalogue (BodyMaker); everything in play is a copy of one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/AdditionalBodyData.h"
#include "game/Point.h"
#include "game/StaticAdditional.h"
#include "world/FieldReader.h"

struct cpBody;
namespace engine {
class FrameClip;
}
namespace world {
struct MapBit;
}

namespace game {

struct Weapon;

// Team numbers. A body is hostile when its team is above TEAM_NEUTRAL; a bullet hurts every body
// of another team.
inline constexpr int32_t TEAM_TRIGGER = 0;  // bullets fired by trigger actions
inline constexpr int32_t TEAM_PLAYER = 1;
inline constexpr int32_t TEAM_CIVILIAN = 2;  // also the sparks of explosions
inline constexpr int32_t TEAM_GOOSE = 50;
inline constexpr int32_t TEAM_HOVERBIKE = 80;  // boardable machines
inline constexpr int32_t TEAM_RADIO = 87;      // the turret the player operates
inline constexpr int32_t TEAM_DEAD = 98;       // dead bodies and elevators
inline constexpr int32_t TEAM_NEUTRAL = 99;    // the default
inline constexpr int32_t TEAM_ENEMY = 100;
inline constexpr int32_t TEAM_DUMMY = 102;
inline constexpr int32_t TEAM_ZOMBIE = 1000;

struct Body {
  // Identity and kind
  std::string name;
  std::string model;
  bool hero = false;
  bool boss = false;
  bool machine = false;
  int32_t price = 0;  // template: shop price; copy in play: its coin value
  std::string ragebody;
  std::string dead_body;
  int32_t team = TEAM_NEUTRAL;

  // Physics
  cpBody* fzx = nullptr;
  std::string fzx_shape = "regular";  // "regular", "cir", "cirkin", "rec", "sqrkin"
  std::string fzx_gmode = "dynamic";  // "fly": no gravity
  bool fzx_kinematic = false;
  bool fzx_ar = false;
  std::string fzx_callback;                                // "mine", "heavy", "hitter"
  std::shared_ptr<const std::vector<Point>> fzx_csvector;  // outline from the art, shared by the type
  std::optional<Point> fzx_velStart;
  double mass = 1;
  double friction = 0.4;
  double bouncy = 0;
  double width = 0, height = 0;
  double x = 0, y = 0;
  double rotation = 0;  // radians

  // Contacts, refreshed at every step
  bool land_solid = false;
  bool land_ladder = false;
  bool land_hang = false;
  std::shared_ptr<world::MapBit> mb_buttom, mb_left, mb_right;

  // Health and states
  int32_t health = 100;
  bool live = false;
  bool active = false;
  bool fireproof = false;
  int32_t body_in_fire = 0;
  bool shokproof = false;
  int32_t body_in_shok = 0;
  bool kinetickproof = false;
  bool rager = false;
  bool canfly = false;
  int32_t jetpacktime = 0;
  bool dismove = false;
  bool freeFrames = true;

  // Weapon in hand
  std::string weapon_name;
  std::shared_ptr<Weapon> weapon;
  int32_t weapon_ammo = 0;
  int32_t weapon_shoot = 0;
  bool weapon_is_gun = true;
  bool weapon_rotor = false;
  double fire_range = 0;
  double firePointX = 0, firePointY = 0;

  // Virtual pad
  bool move_up = false, move_down = false, move_left = false, move_rigth = false;
  bool jumpButtonDown = false, fireButtonDown = false;
  double move_power = 0;

  // Drawing
  std::string sprite;
  std::shared_ptr<std::vector<std::string>> frames = std::make_shared<std::vector<std::string>>();
  std::string frame = "stand";
  std::string last_frame;
  bool frame_CSN = false;
  int32_t frame_scale = 1;
  double frame_wide = 0, frame_hight = 0;
  double fps = 15;
  int32_t mframe = 1;
  std::shared_ptr<engine::FrameClip> mc;
  StaticAdditionalPtr static_additional = std::make_shared<StaticAdditional>();

  // Effects and sound
  std::string fx_hit;
  std::string fx_on_death;
  std::string fx_move;
  std::string smodel;

  // Hooks
  std::string fn_onframe;
  std::string fn_onhit;
  std::string fn_ondeath;
  std::string fn_onfire;
  int32_t fn_timer = 0;

  // Behaviour
  bool ai = false;
  int32_t iq = 0;
  double speed = 0;
  double jump_power = 0;
  std::optional<Point> target_point;
  double freez_time = 0;
  AdditionalBodyDataPtr additional;

  // Custom hero
  bool my = false;
  std::string myHead, myBody, myLegs, myWeapon;
  uint32_t mySkin = 0xFFCEAD;
  int32_t myHadd = 0;
  double mySadd = 0, myJadd = 0;
  double mySpeedLimit = 1, myJumpLimit = 1;
  int32_t myCanFly = 1;
};

using BodyPtr = std::shared_ptr<Body>;

// Every field by name: the ones files can set, and the shared lists and records that copies of a
// template carry over. Body files, model files and custom hero files are read through it, and
// the catalogue copies templates through it.
const world::FieldTable<Body>& BodyFields();

}  // namespace game
