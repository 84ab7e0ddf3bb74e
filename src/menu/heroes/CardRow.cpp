/*
 * Lines the cards up on an inner strip and moves that strip, not the cards, to keep the focused
 * one in the window. Keys change the index through Focus, and the cards hear of it through the
 * shared callback.
 */
#include "menu/heroes/CardRow.h"

#include <algorithm>

CardRow::CardRow(std::vector<engine::DisplayPtr> cards, float scale, float gap, float width, SubInput sub,
                 bool final)
    : cards_(std::move(cards)),
      strip_(std::make_shared<engine::Sprite>()),
      width_(width),
      sub_(std::move(sub)),
      final_(final) {
  name = "cards";
  AddChild(strip_);
  float x = 0;
  for (auto& card : cards_) {
    card->scaleX = card->scaleY = scale;
    card->x = x;
    x += card->Width() + gap;
    strip_->AddChild(card);
  }
}

engine::DisplayObject* CardRow::Card(int index) const {
  return index >= 0 && index < Count() ? cards_[static_cast<size_t>(index)].get() : nullptr;
}

void CardRow::Focus(int index) {
  if (cards_.empty()) return;
  index = std::clamp(index, 0, Count() - 1);
  // The old card is told before focus_ changes; -1 means that none had focus yet.
  if (focus_ >= 0 && focus_ != index && sub_) sub_(*cards_[static_cast<size_t>(focus_)], "unfocus");
  focus_ = index;
  engine::DisplayObject& card = *cards_[static_cast<size_t>(index)];
  // Slide so that the focused card is in the window, the first card at the left edge at most.
  const float left = card.x + strip_->x, right = left + card.Width();
  if (left < 0) strip_->x -= left;
  // In a window 300 wide, a card from 280 to 330 pulls the strip 30 to the left.
  if (right > width_) strip_->x -= right - width_;
  strip_->x = std::min(0.0f, strip_->x);
  if (sub_) sub_(card, "focus");
}

void CardRow::KAinput(const std::string& action) {
  if (cards_.empty()) return;
  if (action == "left") {
    Focus(focus_ <= 0 ? 0 : focus_ - 1);
  } else if (action == "right") {
    // From -1 this gives the first card; past the last one Focus clamps it.
    Focus(focus_ + 1);
  } else if (action == "enter" && focus_ >= 0 && sub_) {
    engine::DisplayPtr keep = cards_[static_cast<size_t>(focus_)];  // the card may leave with its screen
    SubInput fn = sub_;
    fn(*keep, "enter");
  }
}
