#pragma once
// The camera of a level: its centre in world pixels, which the game mode moves after the player
// once a frame. Fixed, it jumps to its target; eased, it covers a fifth of the way a frame. It
// keeps the view's bottom edge and sides inside the collision layer; upward it has no limit.
// Everything is in doubles: a level without a collision layer has no limits at all.
namespace game {

class Focus {
 public:
  double x = 0, y = 0;
  double minY = 0;  // the largest allowed y
  double minX = 0, maxX = 0;
  bool fixed = true;

  // Stores the mode and the position and computes the limits from the collision layer's bounds
  // and the screen.
  void SetFocus(double x, double y, bool fixed = true);
  // One step towards the target, then the limits.
  void Frame(double tx, double ty);
};

}  // namespace game
