#pragma once
// Escaping for the XML files the game writes byte for byte (profile, region lists, font XML,
// maps, custom heroes). "&", "<" and ">" always become entities; the flags add the rest.
#include <string>
#include <string_view>

namespace engine {

enum XmlEscape : unsigned {
  kXmlText = 0,
  kXmlQuotes = 1,       // " as &quot;
  kXmlApostrophes = 2,  // ' as &apos;
  kXmlWhitespace = 4,   // carriage return, line feed and tab as character references
  kXmlAttribute = kXmlQuotes | kXmlApostrophes,
};

std::string EscapeXml(std::string_view text, unsigned what = kXmlText);

}  // namespace engine
