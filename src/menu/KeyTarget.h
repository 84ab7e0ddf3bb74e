#pragma once
// The menu focus protocol: a display object that takes keyboard and pad actions offers these
// members; the focus navigator finds them while it walks the display tree.
#include <string>

namespace engine {
class DisplayObject;
}

class KeyTarget {
 public:
  virtual ~KeyTarget() = default;
  // "enter", "left" or "right" while the object has the focus.
  virtual void KAinput(const std::string& action) = 0;
  // The part that blinks while the object has the focus (the object itself when none).
  virtual engine::DisplayObject* KAblinker() { return nullptr; }
  // True: the walk does not look for focus targets among the object's children.
  virtual bool KAfinal() const { return false; }
};

// A card of a carousel: the carousel hands it "enter", "focus" and "unfocus" while it has the
// card focus.
class SubKeyTarget {
 public:
  virtual ~SubKeyTarget() = default;
  virtual void KAsubInput(const std::string& action) = 0;
};
