/*
 * Checks how a MyGuid component turns text into a 16-byte identifier: well-formed text, malformed
 * text and text it generated itself. The tests assign guidAsString and then read guid(), so the
 * identifier has to follow the latest text. Generated text goes through the same path when it is
 * copied to another component.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"

#include "persistence/MyGuid.h"
#include "tests/support/TestWorld.h"

namespace {

class MyGuidTest : public testsupport::EngineTest {};

TEST_F(MyGuidTest, TextParsesToItsDigitsInOrder) {
  auto& id = engine::SceneObject::Create("Thing").AddComponent<MyGuid>();
  id.guidAsString = "0123abcd-4567-89EF-0011-223344556677";
  // Bytes follow the text from left to right. A layout with a little-endian first group would
  // start cd ab 23 01 instead.
  const MyGuid::Identifier expected = {0x01, 0x23, 0xab, 0xcd, 0x45, 0x67, 0x89, 0xef,
                                       0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
  EXPECT_EQ(id.guid(), expected);
  EXPECT_EQ(id.GetGuid(), "0123abcd-4567-89EF-0011-223344556677");
}

TEST_F(MyGuidTest, TextThatDoesNotParseLeavesTheEmptyIdentifier) {
  auto& id = engine::SceneObject::Create("Thing").AddComponent<MyGuid>();
  // In order: no text, 32 digits with hyphens missing and misplaced, a final "g" that is not hex,
  // and a last group two digits short.
  for (const char* text : {"", "0123abcd45678-9ef-0011-223344556677", "0123abcd-4567-89ef-0011-22334455667g",
                           "0123abcd-4567-89ef-0011-2233445566"}) {
    SCOPED_TRACE(text);
    id.guidAsString = text;
    EXPECT_TRUE(MyGuid::IsEmpty(id.guid()));
  }
}

TEST_F(MyGuidTest, GeneratedTextIsGroupedHexAndReadsBack) {
  auto& a = engine::SceneObject::Create("A").AddComponent<MyGuid>();
  auto& b = engine::SceneObject::Create("B").AddComponent<MyGuid>();
  a.Generate();
  b.Generate();
  const std::string text = a.GetGuid();
  ASSERT_EQ(text.size(), 36u);
  for (std::size_t i = 0; i < text.size(); ++i) {
    SCOPED_TRACE(i);
    // Groups of 8-4-4-4-12 digits put hyphens at 8, 13, 18 and 23, and 32 digits plus 4 hyphens
    // make 36 characters.
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(text[i], '-');
    } else {
      EXPECT_NE(std::string("0123456789abcdefABCDEF").find(text[i]), std::string::npos);
    }
  }
  EXPECT_FALSE(MyGuid::IsEmpty(a.guid()));
  EXPECT_NE(a.guid(), b.guid());

  // Another object given the same text has the same identifier.
  auto& copy = engine::SceneObject::Create("C").AddComponent<MyGuid>();
  copy.guidAsString = text;
  EXPECT_EQ(copy.guid(), a.guid());
}

}  // namespace
