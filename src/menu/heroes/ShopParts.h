#pragma once
// The parts of the own-hero editor's shop column, in menu units: the boost row, a wear line per
// slot and the row of skin colours. Each answers the editor through one function taking a text
// and a price; what they show comes from the shop's prices (WearShop) for the hero being edited.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "game/bodys/herowear/Wear.h"
#include "menu/KeyTarget.h"

class ButtonGUI;
class SkillsLineWear;

using ShopAnswer = std::function<void(const std::string& answer, int64_t price)>;

// One slot's items, lowest cost first, starting on the worn one; "left" and "right" browse.
class WearLine : public engine::Sprite, public KeyTarget {
 public:
  WearLine(float width, const std::string& slot, ShopAnswer onclick);
  // A name shows that item; otherwise act "l" steps back, "r" forward (wrapping), any other
  // act stays.
  void Set(const std::string& itemName, const std::string& act = "");
  // The price and the buy button again, for the item shown.
  void Recheck() { Check(); }

  void KAinput(const std::string& action) override;
  bool KAfinal() const override { return true; }

  const std::string& Slot() const { return slot_; }
  const game::WearPtr& Shown() const { return shown_; }
  int64_t Price() const { return price_; }
  ButtonGUI* Buy() const { return buy_.get(); }
  engine::TextField* PriceText() const { return price_text_.get(); }
  engine::TextField* ItemText() const { return item_.get(); }

 private:
  void Check();
  std::string slot_;
  ShopAnswer onclick_;
  std::vector<game::WearPtr> items_;
  game::WearPtr shown_;
  std::string shownName_;
  int64_t price_ = 0;
  std::shared_ptr<ButtonGUI> buy_;
  std::shared_ptr<engine::TextField> item_, price_text_;
  std::shared_ptr<SkillsLineWear> skills_;
};

// The three boosts: a plus button, a track with the bought share and the price of one step.
class HealthJumpSpeed : public engine::Sprite {
 public:
  HealthJumpSpeed(float width, ShopAnswer onclick);
  void Update();
  ButtonGUI* Plus(char kind) const;
  engine::Quad* Fill(char kind) const;

 private:
  ShopAnswer onclick_;
  float track_ = 0;
};

// One button per skin colour, named prefix + the colour in decimal.
class SkinColoriser : public engine::Sprite {
 public:
  static const std::vector<uint32_t>& Colours();
  explicit SkinColoriser(std::function<void(const std::string& name)> onclick,
                         const std::string& prefix = "");
};

// The shop column: the boost row, the wear lines of "head", "body", "weapon" and "leg", the colours.
class WearsAndOther : public engine::Sprite {
 public:
  WearsAndOther(float width, ShopAnswer onclick);
  void Recalculate();
  WearLine* Line(const std::string& slot) const;
  HealthJumpSpeed* Boosts() const { return boosts_.get(); }

 private:
  std::shared_ptr<HealthJumpSpeed> boosts_;
  std::vector<std::shared_ptr<WearLine>> lines_;
};
