/*
 * Looks up registered types and checks their names, kinds, base chains, fields and factories. The
 * plain tests only read type data or make loose objects, so they run without an engine world. The
 * closing fixture test does need one, because it creates a scene object and checks that adding,
 * finding and naming its components by string gives the same answers as the registry. The registry
 * and static members such as OtherProbe::scale are shared by the whole process, so a test that
 * changes one has to put it back.
 */
#include "engine/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Instance.h"
#include "tests/engine/reflect/TestTypes.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::TypeKind;
using engine::TypeRegistry;
using namespace reflecttest;

TEST(TypeRegistryTest, FindsTypesByNameAliasAndCppType) {
  const auto& registry = TypeRegistry::Instance();
  struct Row {
    const char* name;
    const std::type_info* type;
  };
  // Scopes in registered names are written with dots. LeafProbe is listed under two names, and
  // both must lead to the same TypeInfo as its C++ type.
  const Row rows[] = {
      {"BaseProbe", &typeid(BaseProbe)},
      {"MiddleProbe", &typeid(MiddleProbe)},
      {"LeafProbe", &typeid(LeafProbe)},
      {"Tolvane.SharedUtils.LeafProbe", &typeid(LeafProbe)},
      {"reflecttest.Outer.Nested", &typeid(Outer::Nested)},
      {"outerns.Spaced", &typeid(outerns::Spaced)},
      {"Component", &typeid(engine::Component)},
      {"Transform", &typeid(engine::Transform)},
      {"Mood", &typeid(Mood)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const engine::TypeInfo* byName = registry.Find(row.name);
    ASSERT_NE(byName, nullptr);
    // Compares addresses: a lookup by name and one by C++ type must return the very same TypeInfo,
    // not two equal ones.
    EXPECT_EQ(byName, registry.Find(*row.type));
  }
  EXPECT_EQ(registry.Find("leafprobe"), nullptr);  // case-sensitive
  // The last part of a dotted name is not enough; this type is found as reflecttest.Outer.Nested.
  EXPECT_EQ(registry.Find("Nested"), nullptr);
  EXPECT_EQ(registry.Find("NoSuchType"), nullptr);
  EXPECT_TRUE(registry.Problems().empty());
}

TEST(TypeRegistryTest, KindsFollowTheCppBase) {
  const auto& registry = TypeRegistry::Instance();
  EXPECT_EQ(registry.Find("LeafProbe")->Kind(), TypeKind::Component);
  EXPECT_EQ(registry.Find("Inner")->Kind(), TypeKind::Record);
  EXPECT_EQ(registry.Find("Mood")->Kind(), TypeKind::Enum);
  // Enum() is set for an enum type and null for a record, so check it before use.
  EXPECT_NE(registry.Find("Mood")->Enum(), nullptr);
  EXPECT_EQ(registry.Find("Inner")->Enum(), nullptr);
  EXPECT_EQ(registry.Find("ProbeAction")->Kind(), TypeKind::Action);
  EXPECT_EQ(registry.Find("WaitAction")->Kind(), TypeKind::Action);
  EXPECT_EQ(registry.Find("ProbeAsset")->Kind(), TypeKind::DataAsset);
  EXPECT_EQ(registry.Find("Transform")->Kind(), TypeKind::Component);
}

TEST(TypeRegistryTest, ActionsAreMadeAsTheirBase) {
  const engine::TypeInfo* wait = TypeRegistry::Instance().Find("WaitAction");
  // The pointer owns a WaitAction through its base type. Deleting it that way is well defined
  // because ProbeAction has a virtual destructor.
  std::unique_ptr<ProbeAction> made = wait->CreateAs<ProbeAction>();
  ASSERT_NE(made, nullptr);
  auto* asWait = dynamic_cast<WaitAction*>(made.get());
  ASSERT_NE(asWait, nullptr);
  // `made` still owns the object and has to outlive this use. The pointer passed is a WaitAction*,
  // matching the type that `wait` describes.
  engine::Instance self(wait, asWait);
  // steps is declared in ProbeAction, so field lookup on an instance also covers the base type.
  EXPECT_EQ(self.Field("steps").Get<int>(), 1);
  EXPECT_EQ(self.Field("seconds").Get<float>(), 0.5f);
  // Asking for a base the type does not have gives null.
  EXPECT_EQ(wait->CreateAs<engine::Component>(), nullptr);
}

TEST(TypeRegistryTest, StaticPropertiesNeedNoObject) {
  const engine::Field* scale = TypeRegistry::Instance().Find("OtherProbe")->FindOwnField("scale");
  ASSERT_NE(scale, nullptr);
  EXPECT_TRUE(scale->IsStatic());
  EXPECT_TRUE(scale->IsProperty());
  // A static property belongs to no object, so null is passed where an instance would go.
  EXPECT_EQ(scale->Get<float>(nullptr), 1.0f);
  EXPECT_TRUE(scale->Write(nullptr, engine::Variant(0.5f)));
  EXPECT_EQ(OtherProbe::scale, 0.5f);
  // Restores the shared value; a repeated run of this test in one process would otherwise read 0.5
  // where it expects 1.0.
  OtherProbe::scale = 1.0f;
}

// LeafProbe (file A) derives from MiddleProbe (file B), which derives from BaseProbe (file A).
TEST(TypeRegistryTest, BaseChainCrossesFilesInEitherOrder) {
  const auto& registry = TypeRegistry::Instance();
  const engine::TypeInfo* leaf = registry.Find("LeafProbe");
  ASSERT_NE(leaf, nullptr);
  ASSERT_NE(leaf->Base(), nullptr);
  EXPECT_EQ(leaf->Base()->Name(), "MiddleProbe");
  ASSERT_NE(leaf->Base()->Base(), nullptr);
  EXPECT_EQ(leaf->Base()->Base()->Name(), "BaseProbe");
  EXPECT_EQ(leaf->Base()->Base()->Base()->Name(), "Component");
  // Component ends the chain with a null Base(), so a loop over the bases must stop there.
  EXPECT_EQ(leaf->Base()->Base()->Base()->Base(), nullptr);

  struct Row {
    const char* type;
    const char* base;
    bool expected;
  };
  // A type counts as its own base, and an alias works as well as the main name. The relation runs
  // only from derived to base, and an unknown or wrongly cased name gives false instead of an
  // error.
  const Row rows[] = {
      {"LeafProbe", "LeafProbe", true},      {"LeafProbe", "MiddleProbe", true},
      {"LeafProbe", "BaseProbe", true},      {"LeafProbe", "Component", true},
      {"LeafProbe", "Tolvane.SharedUtils.LeafProbe", true},
      {"MiddleProbe", "LeafProbe", false},   {"BaseProbe", "MiddleProbe", false},
      {"OtherProbe", "BaseProbe", false},    {"Inner", "Component", false},
      {"NoSuchType", "Component", false},    {"LeafProbe", "leafprobe", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.type) + " is a " + row.base);
    EXPECT_EQ(registry.IsA(row.type, row.base), row.expected);
  }
}

TEST(TypeRegistryTest, FactoriesMakeRecordsAndRefuseCoreParts) {
  const auto& registry = TypeRegistry::Instance();
  engine::InstancePtr inner = registry.Find("Inner")->Create();
  ASSERT_NE(inner, nullptr);
  // Inner has no base class, so the cast starts from an untyped pointer and nothing checks it: it
  // must name exactly the type that was created.
  EXPECT_EQ(static_cast<Inner*>(inner.get())->label, "in");
  // Transform and Component are registered and can be found, but their factories refuse to make
  // one. Inner is refused because it is a record.
  EXPECT_EQ(registry.Find("Transform")->CreateComponent(), nullptr);
  EXPECT_EQ(registry.Find("Component")->CreateComponent(), nullptr);
  EXPECT_EQ(registry.Find("Inner")->CreateComponent(), nullptr);
  auto asBase = registry.Find("LeafProbe")->CreateAs<BaseProbe>();
  ASSERT_NE(asBase, nullptr);
  EXPECT_NE(dynamic_cast<LeafProbe*>(asBase.get()), nullptr);
}

// Adds nothing to EngineTest; it only gives the tests that need a scene object a suite of their
// own.
class TypeHooksTest : public testsupport::EngineTest {};

TEST_F(TypeHooksTest, CoreMakesFindsAndNamesComponentsThroughTheRegistry) {
  engine::SceneObject& o = engine::SceneObject::Create("Probe");
  engine::Component* added = o.AddComponent("LeafProbe");
  ASSERT_NE(added, nullptr);
  EXPECT_NE(dynamic_cast<LeafProbe*>(added), nullptr);
  EXPECT_EQ(added->TypeName(), "LeafProbe");
  EXPECT_EQ(o.Transform().TypeName(), "Transform");
  // Asking for a base type or an alias returns the same component that was added as LeafProbe.
  EXPECT_EQ(o.Get("BaseProbe"), added);
  EXPECT_EQ(o.Get("Tolvane.SharedUtils.LeafProbe"), added);
  EXPECT_EQ(o.Get("OtherProbe"), nullptr);
  // The object already has its Transform. A refused type gives null, so check the result of
  // AddComponent by name.
  EXPECT_EQ(o.AddComponent("Transform"), nullptr);
  EXPECT_EQ(o.AddComponent("Inner"), nullptr);
}

}  // namespace
