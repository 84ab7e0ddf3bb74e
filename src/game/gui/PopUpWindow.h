#pragma once
// The base of the modal windows of play (pause, win, a map's message). Opening one closes any
// other, stops play (the frame handler, the layers' clips, the rules' `active`), hides the HUD
// and the touch layer and lays a shade over the screen; Close undoes each step. Keys still reach
// the player's pad meanwhile. Made in two steps: construct, then Open() shows it.
#include <memory>

#include "engine/Display.h"

namespace game {

class PopUpWindow : public engine::Sprite {
 public:
  explicit PopUpWindow(bool closeButton = true);
  ~PopUpWindow() override;

  // Freezes the game and puts the window on top of the game's root.
  void Open();
  void Close();
  // Centres the item in the column, g below what the column holds.
  void Place(const engine::DisplayPtr& item);
  // The column in the middle of the screen, with keyboard navigation over its buttons.
  void Center();

  bool Closed() const { return closed_; }
  engine::Sprite* Column() const { return column_.get(); }

  // The window open on the game's root, if any.
  static PopUpWindow* Current();

 private:
  bool closeButton_;
  bool wasActive_ = true;    // the rules' `active` when it opened, given back on closing
  bool wasRunning_ = false;  // whether the frame handler ran when it opened
  bool opened_ = false, closed_ = false;
  std::shared_ptr<engine::Sprite> column_;
};

// Constructs a window and opens it.
template <class W, class... A>
std::shared_ptr<W> OpenWindow(A&&... args) {
  auto w = std::make_shared<W>(std::forward<A>(args)...);
  w->Open();
  w->Build();
  return w;
}

}  // namespace game
