#pragma once
// "menu.developers": the credits of Lang/Developers.xml rising from below the screen. Watched to
// the end they pay 10,000 coins and go back to "menu.aboutgame"; leaving earlier pays nothing.
#include <memory>
#include <string>

#include "engine/Display.h"
#include "engine/Loop.h"
#include "menu/GUIScreenBasic.h"

class Developers : public GUIScreenBasic {
 public:
  static constexpr int REWARD = 10000;
  // The credits file, under the data folder (or a full path).
  static inline std::string file = "Lang/Developers.xml";

  Developers();
  static std::shared_ptr<Developers> Create();

  // One frame of the scroll (the per-frame event calls it; tests may too).
  void Frame();
  void Clean() override;

  engine::Sprite* Column() const { return column_.get(); }
  bool Scrolling() const { return scrolling_; }

 private:
  void AddItem(const engine::DisplayPtr& item, float spacing);
  void Passed();
  std::shared_ptr<engine::Sprite> column_;
  engine::FrameHandle frame_;
  bool scrolling_ = true;
};
