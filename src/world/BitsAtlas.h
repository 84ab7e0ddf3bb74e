#pragma once
// Cuts every published tile's pictures into the named images the game and the editor draw
// cells with, and measures the tiles on the way (w, h, alternative, frames, edge).
// Image names, for the tile t: t_0 the base of a static tile, t_1, t_2, ... its alternatives,
// t_<edge code> its edge variants, t_00, t_01, ... the frames of an animated tile.
#include <functional>
#include <map>
#include <string>

#include "engine/Picture.h"

namespace world {

class BitsAtlas {
 public:
  // Picture key ("<group>-<file name without .png>") -> picture.
  using Pictures = std::map<std::string, engine::Picture>;
  // Adds one named image to the caller's atlas.
  using Packer = std::function<void(const engine::Picture& picture, const std::string& name)>;

  // Tiles come in name order; within a tile the images come in the order of their names above
  // (base, edge variants, numbered alternatives, then the pieces of the wide strip).
  static void MakeAtlas(const Pictures& pictures, const Packer& packer);
  // Drops the working picture of the last cut.
  static void CleanAtlas();

  // Frame names are two digits, so an animation has at most this many frames.
  static constexpr int kMaxFrames = 100;
};

}  // namespace world
