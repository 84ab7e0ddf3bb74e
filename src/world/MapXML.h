#pragma once
// Writes the store and the settings as a map document.
#include <string>

#include "world/XmlFiles.h"

namespace world {

class MapXML {
 public:
  // The map file's text. `bodys` is the text of the `body` elements to put inside `bodys`;
  // text that does not parse as elements is left out with a trace line. Layers, columns and
  // rows come in ascending order; link cells, automatic backgrounds and the over-body layer
  // are not written. A carriage return in a trigger script is written as "&#xD;".
  static std::string GetMapText(const std::string& bodys = "");
  // The same, as a document.
  static XmlDocument GetMapXML(const std::string& bodys = "");

  // An attribute value escaped as XML requires, line breaks and tabs as character references
  // so that they read back unchanged.
  static std::string EscapeAttribute(const std::string& value);
};

}  // namespace world
