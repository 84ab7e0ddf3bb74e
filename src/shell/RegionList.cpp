#include "shell/RegionList.h"

namespace shell {

void RegionList::Add(const std::string& name, const engine::IntRect& r) {
  text_ += "<SubTexture name='" + EscapeXmlAttribute(name) + "' x='" + std::to_string(r.x) + "'  y='" +
           std::to_string(r.y) + "' width='" + std::to_string(r.width) + "' height='" +
           std::to_string(r.height) + "' />\n";
  ++count_;
}

std::string EscapeXmlAttribute(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace shell
