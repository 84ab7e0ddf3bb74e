#pragma once
// The strip of the team's faces at the top of the HUD, one framed face a hero in team order;
// the hero in play has the lit frame. Empty with a team of one. Built at 1x.
#include <memory>
#include <vector>

#include "engine/Display.h"

namespace game {

class HeroSelectSprite : public engine::Sprite {
 public:
  HeroSelectSprite();
  static std::shared_ptr<HeroSelectSprite> Create() { return std::make_shared<HeroSelectSprite>(); }

  // Lights the i-th frame, darkens the others.
  void SetHero(int i);

 private:
  std::vector<std::shared_ptr<engine::Image>> backs_;
};

}  // namespace game
