/*
 * Pins the names and numbers of two enums as the engine's type registry reports them, so that a
 * moved, renamed or dropped member fails a check here. MapZone is found by its registered text
 * name in one test and by its C++ type in another; SceneType is small enough to be compared whole.
 * Each test first asserts that the lookup gave an EnumInfo, since everything after it reads
 * through that pointer.
 */
#include "flow/GlobalEnums.h"

#include <gtest/gtest.h>

#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

using GlobalEnums::MapZone;
using GlobalEnums::SceneType;

TEST(GlobalEnumsTest, MapZoneNumbersHaveNoGaps) {
  const engine::EnumInfo* info = engine::TypeRegistry::Instance().FindEnum("GlobalEnums.MapZone");
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->Count(), 52u);
  // A member's value must equal its position, which rules out both gaps and repeated numbers.
  for (std::size_t i = 0; i < info->Members().size(); ++i) EXPECT_EQ(info->Members()[i].value, static_cast<int64_t>(i));
  EXPECT_EQ(info->Members().front().name, "NONE");
  EXPECT_EQ(info->Members().back().name, "GODSEEKER_WASTE");
  EXPECT_EQ(static_cast<int>(MapZone::KINGS_PASS), 2);
  EXPECT_EQ(static_cast<int>(MapZone::WHITE_PALACE), 21);
  EXPECT_EQ(static_cast<int>(MapZone::CORVESSA), 50);
  EXPECT_EQ(static_cast<int>(MapZone::GODSEEKER_WASTE), 51);
}

TEST(GlobalEnumsTest, MapZoneParsesByNameAndNumber) {
  const engine::EnumInfo* info = engine::TypeRegistry::Instance().EnumOf<MapZone>();
  ASSERT_NE(info, nullptr);
  struct Case {
    const char* text;
    int64_t value;
  };
  // Text made of digits is read as the number itself, so "19" gives 19 just as "TOWN" gives 4.
  for (const Case& c : {Case{"TOWN", 4}, Case{"ROYAL_QUARTER", 20}, Case{"SHAMAN_TEMPLE", 22}, Case{"BEASTS_DEN", 49},
                        Case{"19", 19}, Case{"0", 0}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(info->Parse(c.text), c.value);
  }
  // Letter case counts unless the second argument is true: "town" first gives no value, then 4.
  EXPECT_EQ(info->Parse("town"), std::nullopt);
  EXPECT_EQ(info->Parse("town", true), 4);
  EXPECT_EQ(info->NameOf(30), "FINAL_BOSS");
}

TEST(GlobalEnumsTest, SceneTypeNumbers) {
  const engine::EnumInfo* info = engine::TypeRegistry::Instance().FindEnum("GlobalEnums.SceneType");
  ASSERT_NE(info, nullptr);
  std::vector<std::string> names;
  for (const auto& m : info->Members()) names.push_back(std::string(m.name) + "=" + std::to_string(m.value));
  EXPECT_EQ(names, (std::vector<std::string>{"GAMEPLAY=0", "MENU=1", "LOADING=2", "CUTSCENE=3", "TEST=4"}));
  EXPECT_EQ(static_cast<int>(SceneType::MENU), 1);
}

}  // namespace
