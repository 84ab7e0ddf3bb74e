/*
 * Sets health to zero and nothing more; a body with another weapon name is left untouched.
 */
#include "game/weapons/MineGuns.h"

namespace game {

MineGuns::MineGuns(Body& body) {
  if (body.weapon_name == "selfkiller") body.health = 0;
}

}  // namespace game
