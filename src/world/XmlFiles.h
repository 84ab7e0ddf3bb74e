#pragma once
// Parsed XML files as the loaders hold them: one document per file, keyed as each reader says.
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>

namespace world {

using XmlDocument = std::unique_ptr<pugi::xml_document>;
using XmlDocuments = std::map<std::string, XmlDocument>;

// The parsed UTF-8 file, or none when it is missing or does not parse (the latter with a
// trace line naming the file and the parser's complaint).
XmlDocument ReadXmlFile(const std::string& path);
// The same for text in memory; `what` names it in the trace line.
XmlDocument ParseXml(const std::string& text, const std::string& what);

}  // namespace world
