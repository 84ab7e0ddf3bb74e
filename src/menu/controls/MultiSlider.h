#pragma once
// The card carousel: cards in one row, one unit apart. A row that fits on the screen is static and
// centred; a wider one scrolls: it can be dragged (past a threshold of a hundredth of the screen
// width), a tap glides the tapped card to the middle, and Focus glides to a named card (sliding
// the row in from the left when the screen opens). Left and Right move the card focus, wrapping;
// Enter goes to the focused card. Whether it scrolls is fixed when it is made.
#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Loop.h"
#include "menu/KeyTarget.h"

class MultiSlider : public engine::Sprite, public KeyTarget {
 public:
  explicit MultiSlider(const std::vector<engine::DisplayPtr>& cards);
  ~MultiSlider() override;
  static std::shared_ptr<MultiSlider> Create(const std::vector<engine::DisplayPtr>& cards) {
    return std::make_shared<MultiSlider>(cards);
  }

  // Brings the named card to the middle ("" or an unknown name: the row's left end one unit from
  // the screen's left edge); newfocus first puts the row left of the screen.
  void Focus(const std::string& name = "", bool newfocus = true);
  void KAinput(const std::string& action) override;
  engine::DisplayObject* KAblinker() override { return blinker_.get(); }
  bool KAfinal() const override { return true; }

  // One frame of the glides (scrolling rows; the frame handler runs it).
  void Step();
  bool Scrolling() const { return scrolling_; }
  float RowWidth() const { return rowWidth_; }
  engine::DisplayObject* Card(const std::string& name) const;

  std::vector<std::string> FocusList;  // card names in row order, each once
  std::string FocusName;               // "" for none
  float minx = 0, maxx = 0;
  float hold = 0, spoint = 0;
  bool mover = false;
  bool tmove = false;
  float tmovetarget = 0;
  bool introfx = false;
  float focuspoint = 0;

 private:
  void OnTouch(engine::TouchEvent& e);
  float Clamp(float v) const;
  float CentreOf(const engine::DisplayObject* card) const;  // the row x that centres the card
  void DropHandlers();

  bool scrolling_ = false;
  float rowWidth_ = 0;
  std::vector<engine::DisplayObject*> cards_;  // children, in row order
  std::shared_ptr<engine::Quad> blinker_;
  engine::ListenerHandle touchListener_, removedListener_;
  engine::FrameHandle frameListener_;
};
