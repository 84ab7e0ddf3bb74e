#pragma once
// A menu-atlas picture that can be dragged; the release hands the picture to its function.
#include <functional>
#include <string>

#include "menu/controls/Xmaige.h"

class TouchXmaige : public Xmaige {
 public:
  using OnMove = std::function<void(TouchXmaige& image)>;
  explicit TouchXmaige(const std::string& region, OnMove onmove = nullptr);

 private:
  OnMove onmove_;
  bool dragging_ = false;
  float offsetX_ = 0, offsetY_ = 0;
};
