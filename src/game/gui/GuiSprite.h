#pragma once
// The HUD over the game layers: the team's faces centred at the top, the health bar and the
// jet-pack bar left of them, the score (or the goal counter) with its icon below, and the bonus
// weapon with its ammo below that. Pictures and texts are at the interface zoom z; positions
// are in screen pixels. Built once a level by the game stage; not touchable.
#include <memory>
#include <string>

#include "engine/Display.h"
#include "game/gui/HeroSelectSprite.h"
#include "game/gui/Unibar.h"

namespace game {

class GuiSprite : public engine::Sprite {
 public:
  GuiSprite();
  static std::shared_ptr<GuiSprite> Create() { return std::make_shared<GuiSprite>(); }

  void ShowFlyTime(double p);  // the jet-pack bar, made on first use
  void HideFlyTimer();
  void SetHero(int i);
  // The icon of the player's current weapon and its ammo, in place of any earlier one.
  void SetWeaponField(const std::string& ammo);
  void SetAmmo(int n);
  void CleanWeaponField();
  void health(double fraction);
  // "killemall" shows the kill-all icon, any other type the clock; the text becomes "---".
  void SetIcon(const std::string& type);
  // The score text in the form the level's rules ask for now.
  void score(int i);
  void Clean();

  // The text the score shows for a level score under the current rules.
  static std::string ScoreText(int i);

  int w = 0;  // the bars' width in unscaled pixels
  std::shared_ptr<HeroSelectSprite> heroes;
  std::shared_ptr<Unibar> healthBar, flyBar;
  std::shared_ptr<engine::Image> scoreIcon, weaponIcon;
  std::shared_ptr<engine::TextField> scoreText, ammoText;
  std::string weaponName;  // the weapon the field shows, "" without one

 private:
  std::shared_ptr<engine::TextField> Text(const std::string& text) const;
};

}  // namespace game
