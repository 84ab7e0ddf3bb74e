#pragma once
// Where the map lies on the editor's screen.
namespace editor {

class Edik {
 public:
  // Puts the map origin (the top-left corner of cell 0, 0) at screen position round(x), round(y);
  // the zoom stays.
  void Focus(double x, double y);
  void Clean() {}
};

}  // namespace editor
