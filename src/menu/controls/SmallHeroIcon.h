#pragma once
// A hero's face (30 by 30 units) under the frame button "button-herbut_00" named after the hero,
// and the strip of the hero team's faces. With the choice flag Left and Right step the icon to
// another hero not in the team (saving the team); without it Enter calls the click function.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "game/Body.h"
#include "menu/KeyTarget.h"

class ButtonGUI;

class SmallHeroIcon : public engine::Sprite, public KeyTarget {
 public:
  using Click = std::function<void(const std::string& hero)>;
  static constexpr float SIZE = 30;  // units
  SmallHeroIcon(game::BodyPtr body, Click onclick = nullptr, bool choice = false);
  static std::shared_ptr<SmallHeroIcon> Create(game::BodyPtr body, Click onclick = nullptr,
                                               bool choice = false) {
    return std::make_shared<SmallHeroIcon>(std::move(body), std::move(onclick), choice);
  }

  void KAinput(const std::string& action) override;
  bool KAfinal() const override { return true; }

  const std::string& Hero() const { return hero_; }
  ButtonGUI* Frame() const { return frame_.get(); }
  // False: the icon takes no pick, by touch nor by Enter (a dimmed face of the hero picker).
  bool pickable = true;

  // The face region of a hero in the hero art (derived and added to the atlas when missing);
  // the parts of an own hero's face, bottom to top. Empty when nothing can be found.
  static std::vector<engine::TexturePtr> FaceParts(const game::Body& body);

 private:
  void Draw(const game::BodyPtr& body);
  void StepTo(int direction);
  Click onclick_;
  bool choice_;
  std::string hero_;
  std::shared_ptr<engine::Sprite> face_;
  std::shared_ptr<ButtonGUI> frame_;
};

class ThreeSmallHeroIconsForPlayMenu : public engine::Sprite {
 public:
  using Click = SmallHeroIcon::Click;
  // Tops the hero team up (PlayerData::FillHeroes) and draws it.
  explicit ThreeSmallHeroIconsForPlayMenu(Click onclick = nullptr, bool choice = false);
  static std::shared_ptr<ThreeSmallHeroIconsForPlayMenu> Create(Click onclick = nullptr,
                                                                bool choice = false) {
    return std::make_shared<ThreeSmallHeroIconsForPlayMenu>(std::move(onclick), choice);
  }
  // Draws the team anew; refill first draws a fresh random team (not saved here).
  void Redraw(bool refill = false);
  const std::vector<std::shared_ptr<SmallHeroIcon>>& Icons() const { return icons_; }

 private:
  Click onclick_;
  bool choice_;
  std::vector<std::shared_ptr<SmallHeroIcon>> icons_;
};
