/*
 * Runs EscapeXml over a table of texts and flag sets, comparing the exact output.
 */
#include "engine/XmlText.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlText, EscapesWhatEachFileFormNeeds) {
  struct Case {
    const char* text;
    // Flags can be joined with "|". Plain text keeps its quotes, attributes escape them, and line
    // breaks and tabs become character references only when whitespace is asked for.
    unsigned what;
    const char* escaped;
  } cases[] = {
      {"a<b>&c", engine::kXmlText, "a&lt;b&gt;&amp;c"},
      {"say \"it's\"", engine::kXmlText, "say \"it's\""},
      {"say \"it's\"", engine::kXmlAttribute, "say &quot;it&apos;s&quot;"},
      {"line\r\nnext\tend", engine::kXmlQuotes | engine::kXmlWhitespace, "line&#xD;&#xA;next&#x9;end"},
      {"line\nkept 'as is'", engine::kXmlQuotes, "line\nkept 'as is'"},
      {"кириллица", engine::kXmlAttribute, "кириллица"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::EscapeXml(c.text, c.what), c.escaped) << c.text;
}

}  // namespace
