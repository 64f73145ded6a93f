/*
 * Exercises reflected field access on live components: the names, types and order held by
 * TypeInfo, then reads and writes by field name through an Instance bound to an object. Values
 * travel either as C++ types (Get and Set) or as a Variant (Read and Write), and both routes
 * refuse a value of another type instead of converting it. For references, the run-time type of
 * the target decides whether a value fits. The fixture gives each test a new FieldProbe, whose
 * starting values the expectations rely on.
 */
#include "engine/reflect/Field.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Instance.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/reflect/TestTypes.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace reflecttest;

class FieldTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, before the scene object and its component are created.
    EngineTest::SetUp();
    probe_ = &engine::SceneObject::Create("Fields").AddComponent<FieldProbe>();
  }
  FieldProbe* probe_ = nullptr;
  FieldProbe& Probe() { return *probe_; }
};

TEST_F(FieldTest, FieldsKeepDeclarationOrderWithTypeNames) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("FieldProbe");
  ASSERT_NE(type, nullptr);
  struct Row {
    const char* name;
    const char* typeName;
  };
  // The position in this table is also the expected Index(), so a field added to or moved within
  // FieldProbe's registration has to be added or moved here too. Unsaved, private, static and
  // property fields are listed like the others.
  const Row rows[] = {
      {"b", "Boolean"},
      {"i", "Int32"},
      {"f", "Single"},
      {"d", "Double"},
      {"s", "String"},
      {"v2", "Vector2"},
      {"v3", "Vector3"},
      {"v4", "Vector4"},
      {"q", "Quaternion"},
      {"c", "Color"},
      {"r", "Rect"},
      {"curve", "Curve"},
      {"mood", "Mood"},
      {"target", "SceneObject"},
      {"probe", "BaseProbe"},
      {"anyComponent", "Component"},
      {"ints", "List<Int32>"},
      {"triple", "Single[]"},
      {"plain", "Int32[]"},
      {"targets", "List<SceneObject>"},
      {"inner", "Inner"},
      {"inners", "List<Inner>"},
      {"notSaved", "Int32"},
      {"secret_", "Int32"},
      {"counter", "Int32"},
      {"speed", "Single"},
      {"level", "Int32"},
  };
  // A fatal check, because the loop indexes Fields() by row and would run past its end if there
  // were fewer fields.
  ASSERT_EQ(type->Fields().size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    const engine::Field& f = type->Fields()[i];
    EXPECT_EQ(f.Name(), rows[i].name);
    EXPECT_EQ(f.Index(), int(i));
    EXPECT_EQ(f.TypeName(), rows[i].typeName);
    // Comparing addresses shows that the lookup returns the very Field stored in the list, not an
    // equal copy.
    EXPECT_EQ(type->FindOwnField(rows[i].name), &f);
  }
  // Lookup by name is case-sensitive: the field is called "b".
  EXPECT_EQ(type->FindOwnField("B"), nullptr);
  EXPECT_EQ(type->FindOwnField("missing"), nullptr);
}

TEST_F(FieldTest, TypedReadsAreExact) {
  engine::Instance self = engine::Instance::Of(Probe());
  ASSERT_TRUE(self);
  EXPECT_EQ(self.Field("i").Get<int>(), 3);
  // Even conversions that C++ makes silently are refused: int to float here, float to double and
  // bool to int below, and an enum read as its number.
  EXPECT_EQ(self.Field("i").Get<float>(), std::nullopt);
  EXPECT_EQ(self.Field("f").Get<float>(), 0.25f);
  EXPECT_EQ(self.Field("f").Get<double>(), std::nullopt);
  EXPECT_EQ(self.Field("f").Get<int>(), std::nullopt);
  EXPECT_EQ(self.Field("b").Get<int>(), std::nullopt);
  EXPECT_EQ(self.Field("s").Get<std::string>(), "text");
  EXPECT_EQ(self.Field("mood").Get<Mood>(), Mood::Angry);
  EXPECT_EQ(self.Field("mood").Get<int>(), std::nullopt);
  EXPECT_EQ(self.Field("ints").Get<std::vector<int>>(), (std::vector<int>{1, 2}));
  EXPECT_EQ(self.Field("ints").Get<std::vector<float>>(), std::nullopt);

  // A refused Set reports false and leaves the field alone; 1.5f is not truncated to 1.
  EXPECT_FALSE(self.Field("i").Set(1.5f));
  EXPECT_EQ(Probe().i, 3);
  EXPECT_TRUE(self.Field("i").Set(9));
  EXPECT_EQ(Probe().i, 9);
  EXPECT_TRUE(self.Field("v3").Set(engine::Vec3(4, 5, 6)));
  EXPECT_EQ(Probe().v3, engine::Vec3(4, 5, 6));
}

TEST_F(FieldTest, VariantWritesAreExact) {
  engine::Instance self = engine::Instance::Of(Probe());
  struct Row {
    const char* field;
    engine::Variant value;
    bool accepted;
  };
  // The rows run in order on the same probe, so each starts from what the accepted rows before it
  // left behind. After the first row i is 7, and the two refused rows that follow must still find
  // 7.
  const Row rows[] = {
      {"i", engine::Variant(7), true},
      {"i", engine::Variant(7.0f), false},
      {"i", engine::Variant(true), false},
      {"f", engine::Variant(2.0f), true},
      {"f", engine::Variant(2), false},
      {"f", engine::Variant(2.0), false},
      {"s", engine::Variant("new"), true},
      {"s", engine::Variant(1), false},
      {"mood", engine::Variant(Mood::Sleepy), true},
      {"mood", engine::Variant(5), false},
      {"ints", engine::Variant::List({engine::Variant(4), engine::Variant(5), engine::Variant(6)}), true},
      {"ints", engine::Variant::List({engine::Variant(4), engine::Variant(5.0f)}), false},
      {"triple", engine::Variant::List({engine::Variant(1.0f)}), false},  // fixed size 3
      {"level", engine::Variant(1), false},                               // read-only property
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.field) + " <- " + std::string(row.value.TypeName()));
    // Read before the write, so that a refused row can be compared with the value the field had
    // just then.
    const engine::Variant before = self.Field(row.field).Read();
    EXPECT_EQ(self.Field(row.field).Write(row.value), row.accepted);
    EXPECT_EQ(self.Field(row.field).Read(), row.accepted ? row.value : before);
  }
  // The refused list began with a valid 4 and failed on 5.0f. The field still has all three
  // earlier elements, so a list is taken whole or not at all.
  EXPECT_EQ(Probe().ints, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(Probe().mood, Mood::Sleepy);
}

TEST_F(FieldTest, PrivateStaticAndPropertyFields) {
  engine::Instance self = engine::Instance::Of(Probe());
  EXPECT_EQ(self.Field("secret_").Get<int>(), 5);
  EXPECT_TRUE(self.Field("secret_").Set(8));
  EXPECT_EQ(Probe().Secret(), 8);

  // Set directly on the class, so the read below proves that the Field reaches the static itself.
  FieldProbe::counter = 3;
  const engine::Field* counter = self.Type()->FindOwnField("counter");
  ASSERT_NE(counter, nullptr);
  EXPECT_TRUE(counter->IsStatic());
  // A static field needs no object, so null is passed where an instance would go.
  EXPECT_EQ(counter->Get<int>(nullptr), 3);
  EXPECT_TRUE(counter->Set(nullptr, 12));
  EXPECT_EQ(FieldProbe::counter, 12);
  // The static outlives this test's objects, so it is put back to 0 for whichever test runs next.
  FieldProbe::counter = 0;

  EXPECT_EQ(self.Field("speed").Get<float>(), 1.0f);
  EXPECT_TRUE(self.Field("speed").Write(engine::Variant(3.5f)));
  EXPECT_EQ(Probe().Speed(), 3.5f);
  // A property goes through its accessors and has no storage to point at, so code that uses
  // Address() must be ready for null.
  EXPECT_EQ(self.Field("speed").Address(), nullptr);
  EXPECT_TRUE(self.Field("speed").Info().IsProperty());
  EXPECT_EQ(self.Field("level").Get<int>(), 42);
  EXPECT_FALSE(self.Field("level").Set(1));
  EXPECT_FALSE(self.Field("level").Info().IsWritable());

  EXPECT_FALSE(self.Field("notSaved").Info().IsSerialised());
  EXPECT_TRUE(self.Field("i").Info().IsSerialised());
  // An unknown name gives a bound field that tests false, not a failure.
  EXPECT_FALSE(self.Field("nope"));
}

TEST_F(FieldTest, InheritedFieldsReadThroughTheDerivedObject) {
  LeafProbe& leaf = engine::SceneObject::Create("Leaf").AddComponent<LeafProbe>();
  leaf.baseValue = 70;
  leaf.middleValue = 0.5f;
  engine::Instance self = engine::Instance::Of(leaf);
  EXPECT_EQ(self.Type()->Name(), "LeafProbe");
  EXPECT_EQ(self.Field("baseValue").Get<int>(), 70);
  EXPECT_EQ(self.Field("middleValue").Get<float>(), 0.5f);
  EXPECT_EQ(self.Field("leafValue").Get<std::string>(), "leaf");
  std::vector<std::string> names;
  // Instance::Fields() covers the whole inheritance chain, whereas FindOwnField looks in one type.
  for (const engine::BoundField& f : self.Fields()) names.emplace_back(f.Name());
  // Component's own `enabled` comes first: base types' fields lead.
  EXPECT_EQ(names, (std::vector<std::string>{"enabled", "baseValue", "middleValue", "leafValue"}));
  // Through a base-typed reference, the object is still seen as its own type.
  engine::Component& asComponent = leaf;
  // The object's run-time type is used, so leafValue is found although Component does not declare
  // it.
  EXPECT_EQ(engine::Instance::Of(asComponent).Field("leafValue").Get<std::string>(), "leaf");
}

TEST(VariantTest, AccessorsAnswerOnlyTheirOwnKind) {
  const engine::Variant values[] = {
      engine::Variant(), engine::Variant(true), engine::Variant(1), engine::Variant(1.0f),
      engine::Variant(1.0), engine::Variant("1"), engine::Variant(engine::Vec2(1, 0)),
      engine::Variant(engine::Vec3(1, 0, 0)), engine::Variant(Mood::Calm),
  };
  // Runs parallel to values: the index i ties a value to its type name and to the one accessor
  // that should answer for it.
  const char* names[] = {"None", "Boolean", "Int32", "Single", "Double", "String", "Vector2", "Vector3", "Mood"};
  for (size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(names[i]);
    const engine::Variant& v = values[i];
    EXPECT_EQ(v.TypeName(), names[i]);
    EXPECT_EQ(v.AsBool().has_value(), i == 1);
    EXPECT_EQ(v.AsInt().has_value(), i == 2);
    EXPECT_EQ(v.AsFloat().has_value(), i == 3);
    EXPECT_EQ(v.AsDouble().has_value(), i == 4);
    EXPECT_EQ(v.AsString().has_value(), i == 5);
    EXPECT_EQ(v.AsVec2().has_value(), i == 6);
    EXPECT_EQ(v.AsVec3().has_value(), i == 7);
    EXPECT_EQ(v.As<Mood>().has_value(), i == 8);
    // TryGet must leave its output untouched on failure, so out stays -1 for every kind except the
    // Int32 at index 2.
    int out = -1;
    EXPECT_EQ(v.TryGet(out), i == 2);
    EXPECT_EQ(out, i == 2 ? 1 : -1);
  }
}

TEST_F(FieldTest, VariantReferencesCheckTheTargetType) {
  engine::SceneObject& o = engine::SceneObject::Create("Holder");
  BaseProbe& base = o.AddComponent<BaseProbe>();
  OtherProbe& other = o.AddComponent<OtherProbe>();
  const engine::Variant toBase{engine::Ref<engine::Component>(&base)};
  const engine::Variant toOther{engine::Ref<engine::Component>(&other)};
  // The variant reports the type of the reference it was built from, Component, although the
  // target is a BaseProbe. As<> looks at the target, so the same variant converts to
  // Ref<BaseProbe> while the one holding an OtherProbe does not.
  EXPECT_EQ(toBase.TypeName(), "Component");
  EXPECT_EQ(toBase.As<engine::Ref<BaseProbe>>(), engine::Ref<BaseProbe>(&base));
  EXPECT_EQ(toOther.As<engine::Ref<BaseProbe>>(), std::nullopt);
  const engine::Variant toObject{engine::Ref<engine::SceneObject>(&o)};
  EXPECT_EQ(toObject.TypeName(), "SceneObject");
  EXPECT_EQ(toObject.As<engine::Ref<BaseProbe>>(), std::nullopt);
  EXPECT_EQ(toObject.AsObjectRef(), engine::Ref<engine::SceneObject>(&o));

  engine::Instance self = engine::Instance::Of(Probe());
  EXPECT_TRUE(self.Field("probe").Write(toBase));
  EXPECT_EQ(Probe().probe.Get(), &base);
  // An OtherProbe is a Component but not a BaseProbe, so the write is refused and the earlier
  // reference stays.
  EXPECT_FALSE(self.Field("probe").Write(toOther));
  EXPECT_EQ(Probe().probe.Get(), &base);
  // A component does not stand in for the scene object that owns it.
  EXPECT_FALSE(self.Field("target").Write(toBase));
  EXPECT_TRUE(self.Field("target").Write(toObject));
  EXPECT_EQ(Probe().target.Get(), &o);
}

}  // namespace
