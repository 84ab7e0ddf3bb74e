#pragma once
// The hero pictures of the roster and the own-hero editor: the row of trait icons, the layered
// figure of a custom hero and the hero card.
#include <functional>
#include <memory>
#include <string>

#include "engine/Display.h"
#include "game/Body.h"
#include "game/bodys/herowear/Wear.h"
#include "menu/KeyTarget.h"

class ButtonGUI;

// The trait icons "health", "speed", "jump", "fire", "fly", "fury", 1 unit apart. With a body:
// fire, fly and fury, lit by what the hero has. Without: health, speed, jump, fire and fly, lit by
// Set(wear). A touch that ends on a lit icon explains it.
class SkillsLineWear : public engine::Sprite {
 public:
  explicit SkillsLineWear(const game::Body* body = nullptr);
  void Set(const game::Wear& wear);
  // The icon of that name (null when the row has none) and whether it is lit.
  engine::Image* Icon(const std::string& name) const;
  bool Lit(const std::string& name) const;

 private:
  void Light(const std::string& name, bool on);
};

// The custom-hero figure in picture pixels, bottom to top: skin, shading, legs, body, head,
// weapon. A missing item picture leaves its part empty.
class MyHeroSprite : public engine::Sprite {
 public:
  explicit MyHeroSprite(const game::Body& body);
  std::shared_ptr<engine::Image> skin, shadow, head, body, leg, weapon;
  // Shows `item` in `slot` ("head", "body", "leg" or "weapon"), sized to its picture.
  void SetToNew(const std::string& slot, const std::string& item);
  void Tint(uint32_t colour);
};

// A hero card of 64 x 105 card units, named after the hero: name, picture, traits, three stat
// bars against the catalogue's maxima and the team button.
class BigHeroScreen : public engine::Sprite, public SubKeyTarget {
 public:
  static constexpr engine::Rgb COLOR_HEALTH = 0x741200;
  static constexpr engine::Rgb COLOR_SPEED = 0x3FC2FF;
  static constexpr engine::Rgb COLOR_JUMP = 0xFFA60C;
  static constexpr float kWidth = 64, kHeight = 105;

  using Click = std::function<void(const std::string& answer)>;
  BigHeroScreen(const game::BodyPtr& body, Click onclick);

  void SetCurrent(bool inTeam);
  // For the card row: "enter" presses the team button, "focus" and "unfocus" colour the name.
  void KAsubInput(const std::string& action) override;

  // A bar's length on its track for value / max: empty for a maximum of 0 or less, never
  // beyond the track.
  static float BarLength(float track, double value, double max);

  bool InTeam() const { return inTeam_; }
  ButtonGUI* TeamButton() const { return team_.get(); }
  engine::TextField* NameText() const { return nameText_.get(); }
  engine::Quad* Bar(const std::string& stat) const;

 private:
  game::BodyPtr body_;
  Click onclick_;
  bool inTeam_ = false;
  std::shared_ptr<engine::Quad> back_;
  std::shared_ptr<engine::TextField> nameText_;
  std::shared_ptr<ButtonGUI> team_;
};
