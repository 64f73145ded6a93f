/*
 * Checks two things that depend on enums: sizing arrays from a reflected enum, and a component
 * that reacts to the running build type when it is enabled. Small enums are registered under
 * string names, found again through TypeNamed and handed to ArrayForEnumAttribute, whose length
 * comes from the largest value, while EnsureArraySize counts names. The component tests fill a
 * PerBuildTypeOnEnableResponse while its object is inactive, then activate it and look at the
 * events raised and the sprite colours.
 */
#include "foundation/ArrayForEnumAttribute.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/sprites/ToolkitSprite.h"
#include "foundation/PerBuildTypeOnEnableResponse.h"
#include "tests/support/TestWorld.h"

namespace {

// These enums each stand for one shape: dense from 0, a single value, only negative values, gaps
// with the largest value not declared last, and two names sharing a value. AfeRecord is there as a
// reflected type that is not an enum.
enum class AfeThree { A = 0, B = 1, C = 2 };
enum class AfeSingle { Only = 0 };
enum class AfeNegative { Minus2 = -2, Minus1 = -1 };
enum class AfeGaps { Low = 0, High = 5, Below = -3 };
enum class AfeAliases { P = 0, Q = 0, R = 1 };
struct AfeRecord {
  int x = 0;
};

}  // namespace

// The quoted string is the key that TypeNamed looks up, so it has to match the case table below.
// The registrations stand at global scope, which is why the unnamed namespace is closed and
// reopened around them.
REFLECT_ENUM(AfeThree, "AfeThree") {
  REFLECT_ENUM_VALUE(A);
  REFLECT_ENUM_VALUE(B);
  REFLECT_ENUM_VALUE(C);
}
REFLECT_ENUM(AfeSingle, "AfeSingle") { REFLECT_ENUM_VALUE(Only); }
REFLECT_ENUM(AfeNegative, "AfeNegative") {
  REFLECT_ENUM_VALUE(Minus2);
  REFLECT_ENUM_VALUE(Minus1);
}
REFLECT_ENUM(AfeGaps, "AfeGaps") {
  REFLECT_ENUM_VALUE(Low);
  REFLECT_ENUM_VALUE(High);
  REFLECT_ENUM_VALUE(Below);
}
REFLECT_ENUM(AfeAliases, "AfeAliases") {
  REFLECT_ENUM_VALUE(P);
  REFLECT_ENUM_VALUE(Q);
  REFLECT_ENUM_VALUE(R);
}
REFLECT_RECORD(AfeRecord) { REFLECT_FIELD(x); }

namespace {

const engine::TypeInfo* TypeNamed(std::string_view name) { return engine::TypeRegistry::Instance().Find(name); }

// AfeGaps gives 5 + 1 = 6 although it has three names, since an array indexed by value must reach
// index 5. AfeNegative has -1 as its largest value, so the length is 0 and the attribute is not
// valid. AfeAliases has 1 as its largest value and gives 2.
TEST(ArrayForEnumAttributeTest, LengthIsOneMoreThanTheLargestValue) {
  struct Case {
    const char* type;
    int32_t length;
    bool valid;
  };
  const std::vector<Case> cases{{"AfeThree", 3, true},    {"AfeSingle", 1, true},   {"AfeNegative", 0, false},
                                {"AfeGaps", 6, true},     {"AfeAliases", 2, true},  {"AfeRecord", 0, false},
                                {"GlobalEnums.BuildTypes", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Stops here if a name was not registered; a null type would otherwise look like the invalid
    // case checked after the loop.
    ASSERT_NE(TypeNamed(c.type), nullptr);
    const ArrayForEnumAttribute attribute(TypeNamed(c.type));
    EXPECT_EQ(attribute.EnumType, TypeNamed(c.type));
    EXPECT_EQ(attribute.EnumLength, c.length);
    EXPECT_EQ(attribute.IsValid(), c.valid);
  }
  const ArrayForEnumAttribute none(nullptr);
  EXPECT_EQ(none.EnumLength, 0);
  EXPECT_FALSE(none.IsValid());
}

// True means that the type is a usable enum, not that the size changed: the exact array also
// returns true. Extra elements are cut from the end and new ones are value-initialised.
TEST(ArrayForEnumAttributeTest, EnsureArraySizeFollowsTheNames) {
  const engine::TypeInfo* three = TypeNamed("AfeThree");

  std::vector<int> longer{1, 2, 3, 4};
  EXPECT_TRUE(ArrayForEnumAttribute::EnsureArraySize(longer, three));
  EXPECT_EQ(longer, (std::vector<int>{1, 2, 3}));

  std::vector<std::string> exact{"a", "b", "c"};
  // An equal address afterwards shows that an array of the right size is left in place, so
  // pointers into it stay good.
  const std::string* before = exact.data();
  EXPECT_TRUE(ArrayForEnumAttribute::EnsureArraySize(exact, three));
  EXPECT_EQ(exact.data(), before);
  EXPECT_EQ(exact, (std::vector<std::string>{"a", "b", "c"}));

  std::vector<float> shorter{7.5f};
  EXPECT_TRUE(ArrayForEnumAttribute::EnsureArraySize(shorter, three));
  EXPECT_EQ(shorter, (std::vector<float>{7.5f, 0.0f, 0.0f}));

  // An optional without a value is filled with a new array of three zeros instead of being left
  // empty.
  std::optional<std::vector<int>> missing;
  EXPECT_TRUE(ArrayForEnumAttribute::EnsureArraySize(missing, three));
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(*missing, (std::vector<int>{0, 0, 0}));

  // Names, not distinct values: P and Q share 0 but count twice.
  std::vector<int> aliases;
  EXPECT_TRUE(ArrayForEnumAttribute::EnsureArraySize(aliases, TypeNamed("AfeAliases")));
  EXPECT_EQ(aliases.size(), 3u);

  // Neither a type that is not an enum nor a null type may alter the array.
  std::vector<int> untouched{1, 2};
  EXPECT_FALSE(ArrayForEnumAttribute::EnsureArraySize(untouched, TypeNamed("AfeRecord")));
  EXPECT_FALSE(ArrayForEnumAttribute::EnsureArraySize(untouched, nullptr));
  EXPECT_EQ(untouched, (std::vector<int>{1, 2}));
}

class PerBuildTypeOnEnableResponseTest : public testsupport::EngineTest {
 protected:
  engine::ToolkitSprite& MakeSprite(std::string_view name) {
    return engine::SceneObject::Create(name).AddComponent<engine::ToolkitSprite>();
  }

  // Configured while inactive, so the first enable sees the lists.
  PerBuildTypeOnEnableResponse& MakeResponse(std::vector<GlobalEnums::BuildTypes> types) {
    // The last argument creates the object inactive, so adding the component does not trigger a
    // response yet.
    engine::SceneObject& object = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Response", false);
    auto& response = object.AddComponent<PerBuildTypeOnEnableResponse>();
    response.buildTypes = std::move(types);
    response.OnIsBuildType.AddListener([this] { ++isRaised; });
    response.OnNotBuildType.AddListener([this] { ++notRaised; });
    response.isBuildTypeColor = {{isSprite, IsColor}};
    // The first entry has no sprite. The notSprite entry after it must still be coloured, so an
    // empty reference has to be passed over without ending the loop.
    response.notBuildTypeColor = {{engine::Ref<engine::ToolkitSprite>(), engine::Color(0, 0, 1, 1)},
                                  {notSprite, NotColor}};
    return response;
  }

  static constexpr engine::Color IsColor{0.1f, 0.2f, 0.3f, 0.4f};
  static constexpr engine::Color NotColor{0.9f, 0.8f, 0.7f, 0.6f};
  static constexpr engine::Color White{1, 1, 1, 1};

  // The sprites must exist before MakeResponse runs, because it copies these pointers into the
  // colour lists.
  void SetUp() override {
    EngineTest::SetUp();
    isSprite = &MakeSprite("IsSprite");
    notSprite = &MakeSprite("NotSprite");
  }

  engine::ToolkitSprite* isSprite = nullptr;
  engine::ToolkitSprite* notSprite = nullptr;
  int isRaised = 0;
  int notRaised = 0;
};

// The table fixes Regular as the running build type here: a list containing it takes the first
// branch, even beside Chinese, and an empty list takes the other.
TEST_F(PerBuildTypeOnEnableResponseTest, RaisesTheBranchOfTheRunningBuildType) {
  using GlobalEnums::BuildTypes;
  struct Case {
    const char* name;
    std::vector<BuildTypes> types;
    bool isBuildType;
  };
  const std::vector<Case> cases{{"Chinese only", {BuildTypes::Chinese}, false},
                                {"Regular", {BuildTypes::Regular}, true},
                                {"empty list", {}, false},
                                {"both", {BuildTypes::Chinese, BuildTypes::Regular}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counters and sprites are shared by all cases, so they are put back before each one.
    // Responses from earlier cases still exist, but they act on being enabled and are not enabled
    // again.
    isRaised = notRaised = 0;
    isSprite->SetColor(White);
    notSprite->SetColor(White);
    PerBuildTypeOnEnableResponse& response = MakeResponse(c.types);
    // Still 0 here, which shows that building and filling the component raises nothing.
    EXPECT_EQ(isRaised + notRaised, 0);
    response.Object().SetActive(true);
    EXPECT_EQ(isRaised, c.isBuildType ? 1 : 0);
    EXPECT_EQ(notRaised, c.isBuildType ? 0 : 1);
    EXPECT_EQ(isSprite->GetColor(), c.isBuildType ? IsColor : White);
    EXPECT_EQ(notSprite->GetColor(), c.isBuildType ? White : NotColor);
    // Every enable responds again.
    response.SetEnabled(false);
    response.SetEnabled(true);
    // One response from the activation and one from enabling the component again make 2, whichever
    // branch was taken.
    EXPECT_EQ(isRaised + notRaised, 2);
  }
}

TEST_F(PerBuildTypeOnEnableResponseTest, DestroyedSpriteIsSkipped) {
  PerBuildTypeOnEnableResponse& response = MakeResponse({GlobalEnums::BuildTypes::Chinese});
  // Puts the sprite about to be destroyed at the front of the list that will be used, so the
  // colouring meets the dead reference first and must still reach notSprite.
  response.notBuildTypeColor.insert(response.notBuildTypeColor.begin(), {isSprite, IsColor});
  engine::DestroyNow(isSprite->Object());
  response.Object().SetActive(true);
  EXPECT_EQ(notRaised, 1);
  EXPECT_EQ(notSprite->GetColor(), NotColor);
}

}  // namespace
