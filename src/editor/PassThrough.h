#pragma once
// What an own map holds that the editor cannot show: cells of tiles outside its groups (or of
// no group at all), the body list and the fill group. They go back into the file unchanged on
// every save; a cell goes only when the user edits it.
#include <map>
#include <pugixml.hpp>
#include <string>

#include "world/Bit.h"

namespace editor {

struct PassThrough {
  std::string bodys;      // the map's body elements, as text
  std::string groupFill;  // the map's fill group
  // Stand-ins for the unknown tiles: each keeps its cell in the store under its own name, draws
  // nothing, and goes like any cell when the user places or erases there.
  std::map<std::string, world::BitPtr> strangers;

  // Reads them from `doc`, which MapReader has just put into the store (and MapSettings read):
  // an unknown tile's cell gets its stand-in where no other cell took the position.
  void Keep(const pugi::xml_document& doc);
  // The map document text of the store and settings with all of it back in.
  std::string MapText() const;
};

}  // namespace editor
