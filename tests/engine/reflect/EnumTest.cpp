/*
 * Checks how a registered enum describes itself at run time: the order of its members, lookups
 * between value and name, and the parsing of text. The Mood cases fetch their EnumInfo by C++ type
 * through one helper. A second enum with 300 generated names is found by its registered name
 * instead, and shows that the same order and lookups hold at that size.
 */
#include "engine/reflect/EnumInfo.h"

#include <gtest/gtest.h>

#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/reflect/TestTypes.h"

namespace {

using reflecttest::Mood;

const engine::EnumInfo& MoodInfo() {
  const engine::EnumInfo* info = engine::TypeRegistry::Instance().EnumOf<Mood>();
  EXPECT_NE(info, nullptr);
  return *info;
}

// Members come sorted by value, and two members with the same value keep their registration order,
// so Angry stays ahead of Cross.
TEST(EnumInfoTest, MembersReadInNumericOrder) {
  const engine::EnumInfo& info = MoodInfo();
  EXPECT_EQ(info.Name(), "Mood");
  std::vector<std::string> order;
  for (const auto& m : info.Members()) order.push_back(std::string(m.name) + "=" + std::to_string(m.value));
  // Registered as Sleepy, Calm, Angry, Cross, Negative; Angry and Cross share 2.
  EXPECT_EQ(order, (std::vector<std::string>{"Negative=-3", "Calm=0", "Angry=2", "Cross=2", "Sleepy=5"}));
}

TEST(EnumInfoTest, ValueToName) {
  const engine::EnumInfo& info = MoodInfo();
  EXPECT_EQ(info.NameOf(0), "Calm");
  EXPECT_EQ(info.NameOf(2), "Angry");  // the first member of that value
  EXPECT_EQ(info.NameOf(-3), "Negative");
  EXPECT_EQ(info.NameOf(1), std::nullopt);
  EXPECT_EQ(info.NameOrNumber(5), "Sleepy");
  EXPECT_EQ(info.NameOrNumber(7), "7");
  EXPECT_TRUE(info.IsDefined(5));
  EXPECT_FALSE(info.IsDefined(4));
}

TEST(EnumInfoTest, ParseTable) {
  const engine::EnumInfo& info = MoodInfo();
  struct Row {
    const char* text;
    bool ignoreCase;
    std::optional<int64_t> expected;
  };
  // An empty expected value means the text is refused. Whole numbers pass even when no member has
  // them ("3" gives 3), ignoreCase matters to names alone, and spaces are not trimmed. The last
  // number is too large for int64_t.
  const Row rows[] = {
      {"Calm", false, 0},       {"Sleepy", false, 5},       {"Cross", false, 2},
      {"calm", false, {}},      {"calm", true, 0},          {"SLEEPY", true, 5},
      {"sLeEpY", true, 5},      {"3", false, 3},            {"-3", false, -3},
      {"+2", false, 2},         {"05", false, 5},           {"", false, {}},
      {"", true, {}},           {" Calm", false, {}},       {"Calm ", true, {}},
      {"2.0", false, {}},       {"1e2", false, {}},         {"++1", false, {}},
      {"-", false, {}},         {"Unknown", true, {}},      {"99999999999999999999", false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("\"") + row.text + "\" ignoreCase=" + (row.ignoreCase ? "yes" : "no"));
    EXPECT_EQ(info.Parse(row.text, row.ignoreCase), row.expected);
  }
  // Unlike Parse, ValueOf takes member names and refuses digits, even those of a defined value.
  EXPECT_EQ(info.ValueOf("Angry"), 2);
  EXPECT_EQ(info.ValueOf("2"), std::nullopt);
}


}  // namespace

// Hundreds of members: the names are generated, so each value's name is known by construction.
namespace bigenum {
enum class Code : int { };
}
REFLECT_ENUM(bigenum::Code, "BigCode") {
  static std::vector<std::string> names;
  names.reserve(300);
  for (int i = 299; i >= 0; --i) names.push_back("Code" + std::to_string(i));
  // names[0] is "Code299" with value 299 and names[299] is "Code0" with value 0. Registration
  // therefore runs downwards, and the ascending order the test expects has to come from sorting.
  for (int i = 0; i < 300; ++i) reflect.Value(names[size_t(i)], static_cast<bigenum::Code>(299 - i));
}

namespace {

TEST(EnumInfoTest, HundredsOfMembers) {
  const engine::EnumInfo* info = engine::TypeRegistry::Instance().FindEnum("BigCode");
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->Count(), 300u);
  for (int i = 0; i < 300; i += 37) {
    SCOPED_TRACE(i);
    EXPECT_EQ(info->Members()[size_t(i)].value, i);
    EXPECT_EQ(info->NameOf(i), "Code" + std::to_string(i));
    EXPECT_EQ(info->Parse("code" + std::to_string(i), true), i);
  }
}

}  // namespace
