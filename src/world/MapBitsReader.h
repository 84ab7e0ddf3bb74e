#pragma once
// Which tiles a map needs (the tiles it places and every tile they lead to), and which bodies
// those tiles place. Cuts the staging registry down to them and publishes it.
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace world {

class MapBitsReader {
 public:
  static std::vector<std::string> AllMapBits;
  static std::vector<std::string> BitCallBodys;

  // Run on the staging registry, before the tile pictures are loaded.
  static void GetAllMapBits(const pugi::xml_document& doc);

  static void Reset();
};

}  // namespace world
