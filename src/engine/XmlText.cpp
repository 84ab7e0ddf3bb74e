/*
 * Copies the text byte by byte and swaps reserved characters for entities; a case that substitutes
 * ends in continue, so the append after the switch sees only bytes that stay as they are, those of
 * multi-byte UTF-8 characters included.
 */
#include "engine/XmlText.h"

namespace engine {

std::string EscapeXml(std::string_view text, unsigned what) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        continue;
      case '<':
        out += "&lt;";
        continue;
      case '>':
        out += "&gt;";
        continue;
      case '"':
        if (what & kXmlQuotes) {
          out += "&quot;";
          continue;
        }
        break;
      case '\'':
        if (what & kXmlApostrophes) {
          out += "&apos;";
          continue;
        }
        break;
      case '\r':
        // An XML parser turns raw line breaks and tabs in attribute values into spaces; written as
        // references they survive.
        if (what & kXmlWhitespace) {
          out += "&#xD;";
          continue;
        }
        break;
      case '\n':
        if (what & kXmlWhitespace) {
          out += "&#xA;";
          continue;
        }
        break;
      case '\t':
        if (what & kXmlWhitespace) {
          out += "&#x9;";
          continue;
        }
        break;
      default:
        break;
    }
    out += c;
  }
  return out;
}

}  // namespace engine
