#pragma once
// The tile palette: every static 16 x 16 tile offered to the editor, sorted by name, in pages.
#include <vector>

#include "engine/Display.h"
#include "world/Bit.h"

namespace editor {

class BlockPalette : public engine::Sprite {
 public:
  static constexpr const char* NAME = "blockpalette";

  BlockPalette();
  std::vector<world::BitPtr> tarr;  // built on the first showing
  int start_from = 0;
  int step = 0;  // set by the first laying out
  float sy = 0;  // top of the tile grid

  // The next (true) or previous (false) tiles; past the end it starts again from the first.
  void ShowFrom(bool next);
  // Drops the list and removes and disposes the palette.
  void Clean();

  // The tiles a palette offers, from the published registry.
  static std::vector<world::BitPtr> Offered();
  // The picture a tile button shows: its lone edge picture, else its base picture.
  static std::string ButtonPicture(const world::Bit& bit);

 private:
  bool built_ = false;
};

}  // namespace editor
