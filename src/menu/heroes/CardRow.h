#pragma once
// A row of cards along the bottom of a screen, one in focus: left and right move the focus and
// slide the row so that the focused card stays in view; enter goes to the focused card. It
// stands in for the sliding carousel on the hero screen and the own-map list.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Display.h"
#include "menu/KeyTarget.h"

class CardRow : public engine::Sprite, public KeyTarget {
 public:
  // What a card hears: "enter", "focus", "unfocus".
  using SubInput = std::function<void(engine::DisplayObject& card, const std::string& action)>;
  // Cards in their order, each scaled by `scale`, one `gap` apart, in a window `width` wide.
  // With `final` the row is one focus stop; without, the focus navigator reaches the controls
  // of the cards one by one.
  CardRow(std::vector<engine::DisplayPtr> cards, float scale, float gap, float width, SubInput sub,
          bool final = true);

  void Focus(int index);
  int Focused() const { return focus_; }
  int Count() const { return static_cast<int>(cards_.size()); }
  engine::DisplayObject* Card(int index) const;

  void KAinput(const std::string& action) override;
  engine::DisplayObject* KAblinker() override { return Card(focus_); }
  bool KAfinal() const override { return final_; }

 private:
  std::vector<engine::DisplayPtr> cards_;
  std::shared_ptr<engine::Sprite> strip_;
  float width_;
  int focus_ = -1;
  SubInput sub_;
  bool final_;
};
