/*
 * Fills a newly allocated Body with the starting values of a custom hero, taking name and skin
 * colour from the caller.
 */
#include "game/bodys/herowear/MyBodyCreator.h"

namespace game {

MyBodyCreator::MyBodyCreator(const std::string& name, uint32_t colour) : b(std::make_shared<Body>()) {
  b->name = name;
  b->mySkin = colour;
  b->health = 500;
  b->my = true;
  b->speed = 2;
  b->jump_power = 3;
  b->canfly = false;
  b->model = "human";
  b->smodel = "human";
  b->myHead = "nudehead";
  b->myBody = "nudebody";
  b->myLegs = "nudelegs";
  b->myWeapon = "ak";
}

}  // namespace game
