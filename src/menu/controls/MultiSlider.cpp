/*
 * Lays cards out in a row and, when the row is wider than the screen, moves the whole sprite by
 * changing its x. Touches and key focus only set a target and a flag; Step, run each frame, does
 * the gliding. A focus glide blocks touches until it ends, while a drag cancels a tap's glide.
 * Removal from the stage drops the handlers, so the row stops moving after that.
 */
#include "menu/controls/MultiSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "menu/GUI.h"
#include "shell/GMS.h"

MultiSlider::MultiSlider(const std::vector<engine::DisplayPtr>& cards) {
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  float right = 0;
  bool first = true;
  for (const engine::DisplayPtr& card : cards) {
    if (!card) continue;
    card->touchable = true;
    AddChild(card);
    // A card whose content starts left of its origin still keeps one unit from the one before.
    if (!first) card->x = right + unit - (card->Bounds(this).x - card->x);
    const engine::Rect b = card->Bounds(this);
    right = first ? b.Right() : std::max(right, b.Right());
    first = false;
    cards_.push_back(card.get());
    // Unnamed cards are left out and a repeated name is listed once, so the key focus skips them.
    if (!card->name.empty() && std::find(FocusList.begin(), FocusList.end(), card->name) == FocusList.end())
      FocusList.push_back(card->name);
  }
  // Measured before the blinker is added; an empty row gets a 1 by 1 blinker but a width of 0, so
  // it never scrolls.
  const engine::Rect row = cards_.empty() ? engine::Rect{0, 0, 1, 1} : LocalBounds();
  rowWidth_ = cards_.empty() ? 0 : row.width;
  blinker_ = engine::Quad::Create(row.width, row.height, GUI::DEFCOLOR);
  blinker_->x = row.x;
  blinker_->y = row.y;
  blinker_->alpha = 0;
  AddChildAt(blinker_, 0);

  const float sx = static_cast<float>(GMS::screenX);
  scrolling_ = rowWidth_ > sx;
  if (scrolling_) {
    maxx = unit;
    // For a row of 1000 on a screen of 800 with unit 2, x runs from -202 to 2, which leaves one
    // unit free at either end. Since the row is wider than the screen, minx stays below maxx, as
    // std::clamp requires.
    minx = -(rowWidth_ - sx + unit);
    touchListener_ = DisplayObject::OnTouch([this](engine::TouchEvent& e) { OnTouch(e); });
    if (engine::Installed()) frameListener_ = engine::Get().loop.AddFrameListener([this] { Step(); });
    removedListener_ =
        AddEventListener(engine::EventType::RemovedFromStage, [this](engine::Event&) { DropHandlers(); });
  }
}

MultiSlider::~MultiSlider() = default;

void MultiSlider::DropHandlers() {
  touchListener_.Reset();
  frameListener_.Reset();
  tmove = introfx = mover = false;
}

float MultiSlider::Clamp(float v) const {
  return std::clamp(v, minx, maxx);
}

float MultiSlider::CentreOf(const engine::DisplayObject* card) const {
  const float sx = static_cast<float>(GMS::screenX);
  // On a screen of 800, a card at 500 that is 100 wide gives -150, which puts it at 350 to 450.
  return -(card->x - (sx / 2 - card->Width() / 2));
}

engine::DisplayObject* MultiSlider::Card(const std::string& cardName) const {
  if (cardName.empty()) return nullptr;
  for (engine::DisplayObject* c : cards_)
    if (c->name == cardName && c->Parent() == this) return c;
  return nullptr;
}

void MultiSlider::Focus(const std::string& cardName, bool newfocus) {
  const float sx = static_cast<float>(GMS::screenX);
  if (!scrolling_) {
    // A static row is just centred; the name and newfocus play no part.
    x = sx / 2 - rowWidth_ / 2;
    return;
  }
  if (newfocus) x = -rowWidth_;
  const engine::DisplayObject* card = Card(cardName);
  focuspoint = card ? Clamp(CentreOf(card)) : maxx;
  introfx = true;
  // Two glides to two targets would hold the row between them for ever (and the focus glide
  // shuts out touches while it runs): the newer one, the focus, takes over.
  tmove = false;
}

void MultiSlider::Step() {
  if (!scrolling_) return;
  if (tmove) {
    // A tenth of the remaining way each frame slows down and never quite arrives, so the glide
    // ends once it is within a unit.
    x += (tmovetarget - x) / 10;
    if (std::fabs(tmovetarget - x) < 1) tmove = false;
  }
  if (introfx) {
    x += (focuspoint - x) / 10;
    if (std::fabs(focuspoint - x) <= 1) {
      x = focuspoint;
      introfx = false;
    }
  }
}

void MultiSlider::OnTouch(engine::TouchEvent& e) {
  if (introfx) return;  // the focus glide has the row
  const float sx = static_cast<float>(GMS::screenX);
  switch (e.phase) {
    case engine::TouchPhase::Began:
      hold = e.stageX;
      // Keeps the distance between row and finger, so the row follows without jumping to the
      // touch.
      spoint = x - e.stageX;
      mover = false;
      break;
    case engine::TouchPhase::Moved:
      if (!mover && std::fabs(e.stageX - hold) > sx / 100) {
        mover = true;
        tmove = false;
      }
      if (mover) x = Clamp(spoint + e.stageX);
      break;
    case engine::TouchPhase::Ended: {
      // The end of a drag is not a tap, so it must not start a glide.
      if (mover) {
        mover = false;
        break;
      }
      // A tap: the direct child of the row under the touch comes to the middle.
      engine::DisplayObject* hit = e.target;
      while (hit && hit->Parent() != this) hit = hit->Parent();
      if (!hit) break;
      tmovetarget = Clamp(CentreOf(hit));
      tmove = true;
      break;
    }
    case engine::TouchPhase::Hover:
      break;
  }
}

void MultiSlider::KAinput(const std::string& action) {
  if (FocusList.empty()) return;  // an empty row has no card to focus
  if (action == "enter") {
    engine::DisplayObject* focused = Card(FocusName);
    if (auto* card = dynamic_cast<SubKeyTarget*>(focused))
      card->KAsubInput("enter");
    else if (auto* control = dynamic_cast<KeyTarget*>(focused))
      control->KAinput("enter");  // a card that is a control itself (a button) takes Enter as its own
    return;
  }
  if (action != "left" && action != "right") return;
  // The old card is told first, because FocusName is overwritten below.
  if (auto* old = dynamic_cast<SubKeyTarget*>(Card(FocusName))) old->KAsubInput("unfocus");
  const auto at = std::find(FocusList.begin(), FocusList.end(), FocusName);
  const int n = static_cast<int>(FocusList.size());
  // With no current focus, either key picks the first card.
  int i = 0;
  if (at != FocusList.end()) {
    i = static_cast<int>(at - FocusList.begin()) + (action == "right" ? 1 : -1);
    // Adding n keeps the index from going negative: with 3 cards, -1 becomes 2 and 3 becomes 0.
    i = (i % n + n) % n;
  }
  FocusName = FocusList[i];
  if (auto* card = dynamic_cast<SubKeyTarget*>(Card(FocusName))) card->KAsubInput("focus");
  Focus(FocusName, false);
}
