/*
 * Drives the XML reader as a cursor that only moves forward. Constructing it parses the text, Ok
 * and Error tell how that went, and Next or NextNamed then steps through the elements while the
 * other calls describe the current one.
 */
#include "engine/platform/Xml.h"

#include <gtest/gtest.h>

namespace {

using engine::Xml;

TEST(XmlTest, EntitiesAreDecodedExactlyOnce) {
  Xml xml(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<entries>\n"
      "  <entry name=\"LT\">  &amp;lt;  </entry>\n"
      "  <entry name=\"AMP&amp;\">a &amp;amp; b &#233;&#x4E16; &quot;q&quot; &apos;s&apos;</entry>\n"
      "  <entry name=\"CDATA\"><![CDATA[&amp; raw]]></entry>\n"
      "</entries>");
  ASSERT_TRUE(xml.Ok()) << xml.Error();
  ASSERT_TRUE(xml.NextNamed("entry"));
  EXPECT_EQ(xml.Attribute("name"), "LT");
  // One decoding pass turns "&amp;lt;" into "&lt;", and a second would make it "<". The spaces
  // around it are kept.
  EXPECT_EQ(xml.Text(), "  &lt;  ");
  ASSERT_TRUE(xml.NextNamed("entry"));
  EXPECT_EQ(xml.Attribute("name"), "AMP&");
  // The numeric references, one decimal and one hexadecimal, come out as UTF-8: two bytes for 233
  // and three for 4E16.
  EXPECT_EQ(xml.Text(), "a &amp; b \xC3\xA9\xE4\xB8\x96 \"q\" 's'");
  ASSERT_TRUE(xml.NextNamed("entry"));
  // CDATA content is literal, so the entity inside it stays undecoded.
  EXPECT_EQ(xml.Text(), "&amp; raw");
  EXPECT_FALSE(xml.NextNamed("entry"));
  // Once the search runs off the end there is no current element, and the name is empty.
  EXPECT_EQ(xml.Name(), "");
}

TEST(XmlTest, VisitsElementsInDocumentOrderWithAttributesInOrder) {
  Xml xml(
      "<root a=\"1\"><sheet z=\"last\" b=\"2\" a=\"3\"><entry k=\"x\">X</entry></sheet>"
      "<other/><deep><deeper><entry k=\"y\">Y<b>bold</b>!</entry></deeper></deep></root>");
  ASSERT_TRUE(xml.Ok());
  std::vector<std::pair<std::string, int>> seen;
  std::vector<std::string> sheetAttributes;
  std::vector<std::string> texts;
  while (xml.Next()) {
    seen.emplace_back(xml.Name(), xml.Depth());
    if (xml.Name() == "sheet") {
      for (const auto& a : xml.Attributes()) sheetAttributes.push_back(a.name + "=" + a.value);
    }
    if (xml.Name() == "entry") texts.push_back(xml.Text());
  }
  // A parent comes before its children, and depth counts from 0 at the root.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"root", 0}, {"sheet", 1}, {"entry", 2}, {"other", 1},
                                                            {"deep", 1}, {"deeper", 2}, {"entry", 3}, {"b", 4}}));
  EXPECT_EQ(sheetAttributes, (std::vector<std::string>{"z=last", "b=2", "a=3"}));
  // Text includes that of nested elements, so "Y", "bold" and "!" join up. Reading it does not
  // move the cursor, since b is still visited afterwards.
  EXPECT_EQ(texts, (std::vector<std::string>{"X", "Ybold!"}));
}

TEST(XmlTest, MalformedTextVisitsNothing) {
  for (const char* text : {"<a><b></a>", "", "not xml at all"}) {
    SCOPED_TRACE(text);
    Xml xml(text);
    EXPECT_FALSE(xml.Ok());
    EXPECT_FALSE(xml.Error().empty());
    EXPECT_FALSE(xml.Next());
  }
}

}  // namespace
