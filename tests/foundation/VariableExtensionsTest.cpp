/*
 * Exercises reading, writing, listing and probing an object's members by name and type, using
 * small types registered through the reflection macros. A lookup by name leaves an entry in a
 * static cache kept per type, and several tests inspect that entry to see whether a later call
 * reused it. Writes that take effect report the member's name through OnUpdatedVariable, which the
 * test type records, so a refused write shows up as an unchanged value and a missing name. The
 * fixture empties the cache around each test, because the cache outlives any one test object.
 */
#include "foundation/SharedUtils/VariableExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace {

using Tolvane::SharedUtils::FieldCache;
using Tolvane::SharedUtils::IIncludeVariableExtensions;
using Tolvane::SharedUtils::VariableExtensions;

struct VxTestBase : IIncludeVariableExtensions {
  int baseLevel = 3;
};

// Declaration and registration follow the same order, and the listing tests depend on it: the
// expected int values 10, 30, 40, 5 are hp, maxHp, hpMax and spawned. Adding, moving or renaming a
// member here means recalculating those lists.
struct VxTestStats : VxTestBase {
  int hp = 10;
  float speed = 2.5f;
  bool alive = true;
  bool flying = false;
  int maxHp = 30;
  int hpMax = 40;
  std::string title = "crawler";
  static int spawned;

  bool visible = true;
  int propertyHpWrites = 0;
  std::vector<std::string> updates;

  bool GetVisible() const { return visible; }
  void SetVisible(bool value) { visible = value; }
  // Returns 999 rather than hp, so a result shows which member answered: 10 comes from the field,
  // 999 from the property.
  int GetHpProperty() const { return 999; }
  void SetHpProperty(int) { ++propertyHpWrites; }
  int GetPower() const { return 77; }

  void OnUpdatedVariable(const std::string& fieldName) override { updates.push_back(fieldName); }
};
int VxTestStats::spawned = 5;

// Has an hp member but no REFLECT_TYPE block, so a lookup by name has nothing to find. The counter
// shows whether a write was reported anyway.
struct VxTestUnregistered : IIncludeVariableExtensions {
  int hp = 4;
  int notified = 0;
  void OnUpdatedVariable(const std::string&) override { ++notified; }
};

}  // namespace

REFLECT_TYPE(VxTestBase, IIncludeVariableExtensions) { REFLECT_FIELD(baseLevel); }

REFLECT_TYPE(VxTestStats, VxTestBase) {
  REFLECT_FIELD(hp);
  REFLECT_FIELD(speed);
  REFLECT_FIELD(alive);
  REFLECT_FIELD(flying);
  REFLECT_FIELD(maxHp);
  REFLECT_FIELD(hpMax);
  REFLECT_FIELD(title);
  REFLECT_STATIC_FIELD(spawned);
  REFLECT_PROPERTY(visible, GetVisible, SetVisible);
  // Registers a property under the name the hp field already has, which sets up the precedence
  // test.
  reflect.Property("hp", &Self::GetHpProperty, &Self::SetHpProperty);
  REFLECT_READONLY_PROPERTY(power, GetPower);
}

namespace {

class VariableExtensionsTest : public ::testing::Test {
 protected:
  void SetUp() override { VariableExtensions::ClearCache(); }
  void TearDown() override {
    VariableExtensions::ClearCache();
    // The static member is shared by all instances, so a test that writes it would otherwise
    // change what later tests read; the listing test expects 5.
    VxTestStats::spawned = 5;
  }

  // at() throws when the type has no cache entry, so a test has to make a lookup or listing on
  // stats before calling this.
  FieldCache::TypeCache& StatsCache() { return VariableExtensions::variableCache().typeCaches.at(typeid(VxTestStats)); }

  VxTestStats stats;
};

TEST_F(VariableExtensionsTest, IntFieldReadAsFloatIsNone) {
  EXPECT_EQ(VariableExtensions::GetVariable<float>(stats, "hp"), 0.0f);
  EXPECT_FALSE(VariableExtensions::GetVariable(stats, "hp", engine::ValueTypeOf<float>()).has_value());
  // The address is kept to show that the mismatched read cached the real field, not a failure: the
  // int reads below succeed through the same entry.
  const FieldCache::VariableCache* entry = StatsCache().lookup.at("hp").get();
  EXPECT_EQ(VariableExtensions::GetVariable<int>(stats, "hp"), 10);
  auto asVariant = VariableExtensions::GetVariable(stats, "hp", engine::ValueTypeOf<int>());
  ASSERT_TRUE(asVariant.has_value());
  EXPECT_EQ(asVariant->AsInt(), 10);
  EXPECT_EQ(StatsCache().lookup.size(), 1u);
  EXPECT_EQ(StatsCache().lookup.at("hp").get(), entry);
}

TEST_F(VariableExtensionsTest, MismatchedWriteChangesNothing) {
  VariableExtensions::SetVariable<float>(stats, "hp", 5.0f);
  // The value and the requested type must agree with each other and with the field. Here an int
  // value comes with a float request; the next call passes a float value with an int request. Both
  // leave speed at 2.5.
  VariableExtensions::SetVariable(stats, "speed", engine::Variant(4), engine::ValueTypeOf<float>());
  VariableExtensions::SetVariable(stats, "speed", engine::Variant(4.0f), engine::ValueTypeOf<int>());
  VariableExtensions::SetVariable<int>(stats, "nothing", 1);
  EXPECT_EQ(stats.hp, 10);
  EXPECT_EQ(stats.speed, 2.5f);
  EXPECT_TRUE(stats.updates.empty());

  VariableExtensions::SetVariable<int>(stats, "hp", 7);
  VariableExtensions::SetVariable(stats, "speed", engine::Variant(4.0f), engine::ValueTypeOf<float>());
  VariableExtensions::SetVariable<std::string>(stats, "title", "husk");
  EXPECT_EQ(stats.hp, 7);
  EXPECT_EQ(stats.speed, 4.0f);
  EXPECT_EQ(stats.title, "husk");
  // Only the three matching writes are reported, in call order; the four refused ones above add no
  // name.
  EXPECT_EQ(stats.updates, (std::vector<std::string>{"hp", "speed", "title"}));
}

TEST_F(VariableExtensionsTest, UnknownNameIsSearchedOnce) {
  EXPECT_EQ(VariableExtensions::GetVariable<int>(stats, "geo"), 0);
  const FieldCache::VariableCache* entry = StatsCache().lookup.at("geo").get();
  // A failed search is cached too, as its own entry kind, so asking again with another type still
  // finds this one entry.
  EXPECT_NE(dynamic_cast<const FieldCache::InvalidInfoCache*>(entry), nullptr);
  EXPECT_FALSE(VariableExtensions::GetVariable(stats, "geo", engine::ValueTypeOf<int>()).has_value());
  EXPECT_EQ(VariableExtensions::GetVariable<std::string>(stats, "geo"), "");
  EXPECT_EQ(StatsCache().lookup.size(), 1u);
  EXPECT_EQ(StatsCache().lookup.at("geo").get(), entry);
}

TEST_F(VariableExtensionsTest, FieldWinsOverPropertyOfTheSameName) {
  EXPECT_EQ(VariableExtensions::GetVariable<int>(stats, "hp"), 10);
  EXPECT_NE(dynamic_cast<const FieldCache::FieldInfoCache*>(StatsCache().lookup.at("hp").get()), nullptr);
  VariableExtensions::SetVariable<int>(stats, "hp", 12);
  EXPECT_EQ(stats.hp, 12);
  EXPECT_EQ(stats.propertyHpWrites, 0);
}

TEST_F(VariableExtensionsTest, PropertiesReadAndWrite) {
  EXPECT_TRUE(VariableExtensions::GetVariable<bool>(stats, "visible"));
  EXPECT_NE(dynamic_cast<const FieldCache::PropertyInfoCache*>(StatsCache().lookup.at("visible").get()), nullptr);
  VariableExtensions::SetVariable<bool>(stats, "visible", false);
  EXPECT_FALSE(stats.visible);
  EXPECT_EQ(VariableExtensions::GetVariable<int>(stats, "power"), 77);
  // A property without a setter takes no write and tells nobody.
  VariableExtensions::SetVariable<int>(stats, "power", 1);
  EXPECT_EQ(stats.updates, (std::vector<std::string>{"visible"}));
}

TEST_F(VariableExtensionsTest, InheritedAndStaticFields) {
  EXPECT_EQ(VariableExtensions::GetVariable<int>(stats, "baseLevel"), 3);
  VariableExtensions::SetVariable<int>(stats, "baseLevel", 4);
  EXPECT_EQ(stats.baseLevel, 4);
  EXPECT_EQ(VariableExtensions::GetVariable<int>(stats, "spawned"), 5);
  // A static field is written through an instance, and that instance is still notified.
  VariableExtensions::SetVariable<int>(stats, "spawned", 6);
  EXPECT_EQ(VxTestStats::spawned, 6);
  EXPECT_EQ(stats.updates, (std::vector<std::string>{"baseLevel", "spawned"}));
}

TEST_F(VariableExtensionsTest, GetVariablesListsFieldsBeforeProperties) {
  stats.visible = true;
  // Fields alive (true), flying (false), then the property visible (true).
  EXPECT_EQ(VariableExtensions::GetVariables<bool>(stats), (std::vector<bool>{true, false, true}));
  // Own int fields, the base's, then int properties (the "hp" property reads 999).
  EXPECT_EQ(VariableExtensions::GetVariables<int>(stats), (std::vector<int>{10, 30, 40, 5, 3, 999, 77}));
  EXPECT_TRUE(StatsCache().cachedFieldInfos);
  EXPECT_TRUE(StatsCache().cachedPropertyInfos);
  // Listing fills the per-type member lists but creates no entries in the by-name lookup.
  EXPECT_TRUE(StatsCache().lookup.empty());
}

TEST_F(VariableExtensionsTest, GetVariablesFiltersByExactCase) {
  // The filter matches a case-sensitive part of the name: "Hp" occurs only in maxHp, while "hp"
  // occurs in hp, hpMax and the hp property.
  EXPECT_EQ(VariableExtensions::GetVariables<int>(stats, "Hp"), (std::vector<int>{30}));
  EXPECT_EQ(VariableExtensions::GetVariables<int>(stats, "hp"), (std::vector<int>{10, 40, 999}));
  EXPECT_EQ(VariableExtensions::GetVariables<std::string>(stats, "itl"), (std::vector<std::string>{"crawler"}));
  EXPECT_TRUE(VariableExtensions::GetVariables<float>(stats, "zzz").empty());
  const auto shortNames = VariableExtensions::GetVariables<int>(
      stats, std::function<bool(std::string_view)>([](std::string_view name) { return name.size() <= 5; }));
  // Names of up to five characters pass, so spawned (7) and baseLevel (9) drop out.
  EXPECT_EQ(shortNames, (std::vector<int>{10, 30, 40, 999, 77}));
}

TEST_F(VariableExtensionsTest, VariableExistsOnTheStaticType) {
  // The extra parentheses keep the macro from splitting its argument at the comma between the
  // template arguments.
  EXPECT_TRUE((VariableExtensions::VariableExists<VxTestStats, int>("hp")));
  EXPECT_FALSE((VariableExtensions::VariableExists<VxTestStats, float>("hp")));
  EXPECT_TRUE(VariableExtensions::VariableExists<VxTestStats>("title", engine::ValueTypeOf<std::string>()));
  EXPECT_TRUE((VariableExtensions::VariableExists<VxTestStats, int>("baseLevel")));
  EXPECT_FALSE((VariableExtensions::VariableExists<VxTestStats, int>("geo")));
  EXPECT_FALSE((VariableExtensions::VariableExists<VxTestUnregistered, int>("hp")));
}

TEST_F(VariableExtensionsTest, UnregisteredTypeHasNoMembers) {
  VxTestUnregistered plain;
  EXPECT_EQ(VariableExtensions::GetVariable<int>(plain, "hp"), 0);
  VariableExtensions::SetVariable<int>(plain, "hp", 9);
  EXPECT_EQ(plain.hp, 4);
  EXPECT_EQ(plain.notified, 0);
  EXPECT_TRUE(VariableExtensions::GetVariables<int>(plain).empty());
}

TEST_F(VariableExtensionsTest, ClearCacheDropsEveryType) {
  (void)VariableExtensions::GetVariable<int>(stats, "hp");
  VxTestUnregistered plain;
  (void)VariableExtensions::GetVariable<int>(plain, "hp");
  // The unregistered type gets a cache entry as well, hence two.
  EXPECT_EQ(VariableExtensions::variableCache().typeCaches.size(), 2u);
  VariableExtensions::ClearCache();
  EXPECT_TRUE(VariableExtensions::variableCache().typeCaches.empty());
  EXPECT_EQ(VariableExtensions::GetVariable<int>(stats, "hp"), 10);
}

}  // namespace
