#pragma once
// The edge variants of a 16 x 16 tile: for each edge code a picture that closes the tile on
// its open sides, composed from the tile's picture and its model picture.
#include <map>
#include <string>
#include <vector>

#include "engine/Picture.h"

namespace world {

class BitsEdgeMaker {
 public:
  // The 15 edge codes in the order their images are handed on.
  static const std::vector<std::string>& Codes();
  // Edge code -> a new 16 x 16 picture. The model's size picks the layout: 48 x 48 a 3 x 3
  // grid, 48 x 16 a row of three, 16 x 48 a column of three, anything else a tile with a
  // 4-pixel border.
  static std::map<std::string, engine::Picture> MakeEdges(const engine::Picture& base,
                                                          const engine::Picture& model);
};

}  // namespace world
