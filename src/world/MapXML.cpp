/*
 * Builds the text of a map file from the static settings, the trigger list and the cell store, in
 * the order infos, bodys, triggers, bits. Values go out through one attribute helper that escapes
 * them. Body elements arrive as text, are parsed and then written anew, so they get the same
 * escaping and indentation as the rest. The document form is made by parsing the finished text,
 * which keeps the two forms in step.
 */
#include "world/MapXML.h"

#include <map>

#include "engine/Strings.h"
#include "engine/Trace.h"
#include "engine/XmlText.h"
#include "world/Map.h"
#include "world/MapSettings.h"

namespace world {
namespace {

// Never written: its decorations are made anew at every load.
constexpr int kOverBodyLayer = 5;

std::string Attr(const char* name, const std::string& value) {
  return std::string(" ") + name + "=\"" + MapXML::EscapeAttribute(value) + "\"";
}

// Recursive; text and comments between elements are dropped. The start tag stays open until the
// first child element turns up, so an element without one can end in "/>".
void WriteElement(const pugi::xml_node& node, const std::string& indent, std::string& out) {
  out += indent + "<" + node.name();
  for (pugi::xml_attribute a : node.attributes()) out += Attr(a.name(), a.value());
  bool any = false;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (!any) out += ">\n";
    any = true;
    WriteElement(child, indent + "  ", out);
  }
  out += any ? indent + "</" + node.name() + ">\n" : "/>\n";
}

std::string BodyElements(const std::string& bodys) {
  if (bodys.empty()) return "";
  pugi::xml_document doc;
  // The text may hold several elements side by side, while a document has a single root, so it is
  // wrapped before parsing.
  std::string wrapped = "<bodys>" + bodys + "</bodys>";
  pugi::xml_parse_result r =
      doc.load_buffer(wrapped.data(), wrapped.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r) {
    // A parse failure costs just the bodies; the caller still writes an empty `bodys` element and
    // the rest of the map.
    engine::Trace(std::string("[MAP BODIES NOT WRITTEN: ") + r.description() + "]");
    return "";
  }
  std::string out;
  for (pugi::xml_node child = doc.document_element().first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) WriteElement(child, "    ", out);
  return out;
}

}  // namespace

std::string MapXML::EscapeAttribute(const std::string& value) {
  return engine::EscapeXml(value, engine::kXmlQuotes | engine::kXmlWhitespace);
}

std::string MapXML::GetMapText(const std::string& bodys) {
  std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<map>\n  <infos>\n";
  auto info = [&](const char* name, const std::string& value) {
    out += std::string("    <info") + Attr("name", name) + Attr("value", value) + "/>\n";
  };
  info("landingX", engine::ShortestNumber(MapSettings::POINT_PLAYER.x));
  info("landingY", engine::ShortestNumber(MapSettings::POINT_PLAYER.y));
  info("gravity", engine::ShortestNumber(MapSettings::GRAVITY));
  info("back", MapSettings::BACKGROUND);
  info("groupfill", MapSettings::GROUP_FILL);
  // "null" stands for no preset, and the settings reader turns it back into an unset list.
  std::string heroes = "null";
  if (MapSettings::PRESETTEDHEROES) {
    heroes.clear();
    for (size_t i = 0; i < MapSettings::PRESETTEDHEROES->size(); ++i)
      heroes += (i ? "," : "") + (*MapSettings::PRESETTEDHEROES)[i];
  }
  info("preheroes", heroes);
  out += "  </infos>\n  <bodys>\n" + BodyElements(bodys) + "  </bodys>\n  <triggers>\n";
  if (Map::TRIGGERS) {
    for (const Trigger& t : *Map::TRIGGERS) {
      if (t.code.empty()) continue;
      out += "    <trigger" + Attr("x", std::to_string(t.zone.x)) + Attr("y", std::to_string(t.zone.y)) +
             Attr("w", std::to_string(t.zone.width)) + Attr("h", std::to_string(t.zone.height)) +
             Attr("code", t.code) + "/>\n";
    }
  }
  out += "  </triggers>\n  <bits>\n";
  for (int z : Map::Layers()) {
    if (z == kOverBodyLayer) continue;
    // The columns are gathered apart because the layer's tag depends on whether a cell remains
    // after the skips. If none does, the layer is written as an empty element.
    std::string layer;
    int column = 0;
    bool open = false;
    for (const MapBitPtr& cell : Map::LayerCells(z)) {
      if (cell->IsLink() || cell->auto_ || cell->bit->name.empty()) continue;
      // Grouping relies on cells arriving column by column: (2,0), (2,1), (5,0) give two `x`
      // elements, the first with two rows. `open` marks the first cell, since `column` starts at
      // 0, which is also a real column.
      if (!open || cell->x != column) {
        if (open) layer += "      </x>\n";
        column = cell->x;
        open = true;
        layer += "      <x" + Attr("cord", std::to_string(column)) + ">\n";
      }
      layer += "        <y" + Attr("cord", std::to_string(cell->y)) + Attr("bit", cell->bit->name) + "/>\n";
    }
    if (open) layer += "      </x>\n";
    out += "    <layer" + Attr("id", std::to_string(z)) + (open ? ">\n" + layer + "    </layer>\n" : "/>\n");
  }
  out += "  </bits>\n</map>\n";
  return out;
}

XmlDocument MapXML::GetMapXML(const std::string& bodys) {
  return ParseXml(GetMapText(bodys), "map document");
}

}  // namespace world
