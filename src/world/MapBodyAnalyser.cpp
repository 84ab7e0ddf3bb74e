/*
 * Joins the body names from the heroes, the tiles, the fill group and the map into one static
 * list, replaced by each call. BitCallBodys and MapSettings::GROUP_FILL have to be filled before
 * it runs.
 */
#include "world/MapBodyAnalyser.h"

#include <unordered_set>

#include "world/MapBitsReader.h"
#include "world/MapFillGroups.h"
#include "world/MapSettings.h"

namespace world {

std::vector<std::string> MapBodyAnalyser::BodyUseList;

void MapBodyAnalyser::FillBodyUseList(const pugi::xml_document& doc, const std::vector<std::string>& heroes,
                                      const std::string& basicbody) {
  BodyUseList = heroes;
  BodyUseList.insert(BodyUseList.end(), MapBitsReader::BitCallBodys.begin(),
                     MapBitsReader::BitCallBodys.end());
  if (!MapSettings::GROUP_FILL.empty()) {
    MapFillGroups group(MapSettings::GROUP_FILL);
    BodyUseList.insert(BodyUseList.end(), group.fillArray.begin(), group.fillArray.end());
  }
  // Looked up in a set: a map may place thousands of different bodies.
  std::unordered_set<std::string> listed(BodyUseList.begin(), BodyUseList.end());
  // Only names added from here on are checked for repeats. The three groups above go in as they
  // come, so a hero that a tile also places stands in the list twice.
  auto addOnce = [&](const std::string& name) {
    if (listed.insert(name).second) BodyUseList.push_back(name);
  };
  addOnce(basicbody);
  for (pugi::xml_node body : doc.document_element().child("bodys").children())
    if (body.type() == pugi::node_element && *body.attribute("name").value())
      addOnce(body.attribute("name").value());
}

}  // namespace world
