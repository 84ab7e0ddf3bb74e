#pragma once
// What the menu shell needs of a pop-up: a group on the menu stage that closes itself.
#include <string>

#include "engine/Display.h"

class PopUpBase : public engine::Sprite {
 public:
  // Closes the pop-up ("" from the back action). The focus list goes before the pop-up does, so
  // no stale list can press one of its controls.
  virtual void OnClose(const std::string& name);
};
