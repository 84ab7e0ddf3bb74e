/*
 * Turns a file or a text in memory into a pugixml document that the caller owns, with a null
 * pointer for failure.
 */
#include "world/XmlFiles.h"

#include "engine/Files.h"
#include "engine/Trace.h"

namespace world {

XmlDocument ReadXmlFile(const std::string& path) {
  std::optional<std::string> text = engine::ReadFile(path);
  if (!text) return nullptr;
  return ParseXml(*text, path);
}

XmlDocument ParseXml(const std::string& text, const std::string& what) {
  auto doc = std::make_unique<pugi::xml_document>();
  // load_buffer parses its own copy, so the document outlives the caller's text.
  pugi::xml_parse_result r =
      doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r) {
    engine::Trace("[XML ERROR " + what + ": " + r.description() + " at " + std::to_string(r.offset) + "]");
    return nullptr;
  }
  return doc;
}

}  // namespace world
