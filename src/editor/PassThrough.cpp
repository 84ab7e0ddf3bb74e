#include "editor/PassThrough.h"

#include <sstream>

#include "world/Bits.h"
#include "world/Map.h"
#include "world/MapReader.h"
#include "world/MapSettings.h"
#include "world/MapXML.h"

namespace editor {

void PassThrough::Keep(const pugi::xml_document& doc) {
  using world::Map;
  using world::MapSettings;
  groupFill = MapSettings::GROUP_FILL;
  std::ostringstream out;
  for (pugi::xml_node b = doc.document_element().child("bodys").first_child(); b; b = b.next_sibling())
    if (b.type() == pugi::node_element) b.print(out, "", pugi::format_raw);
  bodys = out.str();
  world::MapReader::WalkCells(
      doc,
      [this](int layer, int x, int y, std::string_view view) {
        const std::string name(view);
        // The over-body layer is made anew at every load and never written.
        if (name.empty() || layer == MapSettings::OVERBODYLAYER || world::Bits::Get(name)) return;
        if (Map::RawMapBit(x, y, layer)) return;
        world::BitPtr& stand = strangers[name];
        if (!stand) {
          stand = std::make_shared<world::Bit>();
          stand->name = name;
          stand->palette = false;
        }
        Map::SetMapBit(x, y, layer, stand);
      },
      nullptr);
}

std::string PassThrough::MapText() const {
  using world::MapSettings;
  // GROUP_FILL is static state the editor also uses, so the map's value stands in for this call
  // alone.
  const std::string editing = MapSettings::GROUP_FILL;
  MapSettings::GROUP_FILL = groupFill;
  std::string text = world::MapXML::GetMapText(bodys);
  MapSettings::GROUP_FILL = editing;
  return text;
}

}  // namespace editor
