/*
 * Builds the atlas XML by appending to one string, so regions keep the order of their Add calls
 * and a repeated name gives a repeated line.
 */
#include "shell/RegionList.h"

#include "engine/XmlText.h"

namespace shell {

void RegionList::Add(const std::string& name, const engine::IntRect& r) {
  text_ += "<SubTexture name='" + EscapeXmlAttribute(name) + "' x='" + std::to_string(r.x) + "'  y='" +
           std::to_string(r.y) + "' width='" + std::to_string(r.width) + "' height='" +
           std::to_string(r.height) + "' />\n";
  ++count_;
}

std::string EscapeXmlAttribute(const std::string& s) {
  return engine::EscapeXml(s, engine::kXmlAttribute);
}

}  // namespace shell
