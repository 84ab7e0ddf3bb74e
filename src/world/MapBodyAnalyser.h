#pragma once
// Which body types a level needs.
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace world {

class MapBodyAnalyser {
 public:
  static std::vector<std::string> BodyUseList;

  // The heroes, the bodies the map's tiles place (after MapBitsReader), the bodies of the map's
  // fill group, `basicbody`, and the bodies the map places.
  static void FillBodyUseList(const pugi::xml_document& doc, const std::vector<std::string>& heroes,
                              const std::string& basicbody);

  static void Reset() { BodyUseList.clear(); }
};

}  // namespace world
