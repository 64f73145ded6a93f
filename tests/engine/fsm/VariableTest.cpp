/*
 * Covers the values that actions work with: plain fields, parameters that hold a value or refer to
 * a variable, variable tables, typed object variables, layer masks and weighted picks. Some tests
 * load a whole machine from JSON through Bag and inspect the action it made, while others build a
 * table directly and bind to it by hand. Wrong names and kinds are expected to give a warning and
 * a harmless value, so the log is checked along with the results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/fsm/AnyVar.h"
#include "engine/fsm/LayerMask.h"
#include "engine/fsm/VariableTable.h"
#include "engine/fsm/WeightedPick.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "tests/engine/fsm/FsmTestKit.h"

namespace {

using engine::LogLevel;
using engine::Machine;
using engine::SceneObject;
using engine::VariableTable;
using engine::VarType;
using fsmtest::ParamBag;

class VariableTest : public fsmtest::FsmTest {
 protected:
  // A machine from data whose one state holds a ParamBag with `fields`.
  ParamBag& Bag(const std::string& fields, const std::string& variables) {
    // Each call makes a new object and machine. A test may call Bag several times, and bags from
    // earlier calls keep their own machine.
    SceneObject& o = SceneObject::Create("Holder");
    machine = &o.AddComponent<Machine>();
    const std::string text = R"({"variables": [)" + variables + R"(], "states": [{"name": "S", "actions": [
        {"type": "FsmParamBag", "fields": {)" + fields + "}}]}]}";
    EXPECT_TRUE(machine->LoadFromJson(text));
    // The cast is unchecked and relies on the text above, where the only action of the only state
    // is an FsmParamBag.
    return static_cast<ParamBag&>(*machine->FindState("S")->ActionAt(0));
  }
  // Belongs to the latest Bag call and is null before the first.
  Machine* machine = nullptr;
};

// Plain fields read as the same values read in scene files and records: wide whole numbers,
// vectors as arrays, and object forms whose left-out members keep the field's value.
TEST_F(VariableTest, PlainFieldsReadAsEverywhereElse) {
  // 4000000000 is above the largest signed 32-bit number, 2147483647, but fits an unsigned one,
  // and ticks needs more than 32 bits. The offset starts as (7, 8, 9) and gets only a new y,
  // giving (7, 1.5, 9). Three numbers for the tint leave its alpha at 0.25.
  ParamBag& bag = Bag(R"("mask": 4000000000, "ticks": -9000000000000, "offset": {"y": 1.5}, "tint": [1, 0, 0])", "");
  EXPECT_EQ(bag.mask, 4000000000u);
  EXPECT_EQ(bag.ticks, -9000000000000);
  EXPECT_EQ(bag.offset, engine::Vec3(7, 1.5f, 9)) << "members left out keep their values";
  EXPECT_EQ(bag.tint, engine::Color(1, 0, 0, 0.25f));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << testing::PrintToString(log.Texts());

  ParamBag& vector = Bag(R"("offset": [1, 2])", "");
  // A shorter array fills from the front, so z keeps its 9.
  EXPECT_EQ(vector.offset, engine::Vec3(1, 2, 9));
  // A negative number for an unsigned field, a fraction for a whole one, a member that a vector
  // does not have, and 2 to the power of 32, one more than 32 bits can hold.
  for (const char* bad : {R"("mask": -1)", R"("ticks": 1.5)", R"("offset": {"q": 1})", R"("mask": 4294967296)"}) {
    SCOPED_TRACE(bad);
    log.Clear();
    ParamBag& refused = Bag(bad, "");
    // A refused value is neither cut nor rounded: the field keeps what it had, and there is one
    // warning for each bad field.
    EXPECT_EQ(refused.mask, 0u);
    EXPECT_EQ(refused.ticks, 0);
    EXPECT_EQ(refused.offset, engine::Vec3(7, 8, 9));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << testing::PrintToString(log.Texts());
  }
}

TEST_F(VariableTest, ParametersAreStoredBoundNoneOrAbsent) {
  ParamBag& bag = Bag(R"("speed": {"var": "Speed"}, "count": 7, "flag": {"none": true}, "dir": [1, 2])",
                      R"({"type": "float", "name": "Speed", "value": 2.5})");
  // Bound: reads and writes the variable.
  EXPECT_TRUE(bag.speed.IsBound());
  EXPECT_FLOAT_EQ(bag.speed.Value(), 2.5f);
  // Changes pass both ways. Setting the variable is seen through the parameter, and setting the
  // parameter changes the variable.
  machine->Variables().SetFloat("Speed", 9.0f);
  EXPECT_FLOAT_EQ(bag.speed.Value(), 9.0f);
  bag.speed.SetValue(4.0f);
  EXPECT_FLOAT_EQ(machine->Variables().GetFloat("Speed"), 4.0f);
  EXPECT_FLOAT_EQ(bag.speed.value, 0.0f);  // the stored value stays
  // Literal.
  EXPECT_FALSE(bag.count.IsBound());
  EXPECT_FALSE(bag.count.IsNone());
  EXPECT_FALSE(bag.count.IsAbsent());
  EXPECT_EQ(bag.count.Value(), 7);
  EXPECT_EQ(bag.dir.Value(), engine::Vec2(1, 2));
  // None: present, uses a variable, names none; reads the stored value.
  EXPECT_TRUE(bag.flag.IsNone());
  EXPECT_FALSE(bag.flag.IsAbsent());
  EXPECT_FALSE(bag.flag.Value());
  // Absent: not in the data at all, and not none.
  EXPECT_TRUE(bag.text.IsAbsent());
  EXPECT_FALSE(bag.text.IsNone());
  EXPECT_EQ(bag.text.Value(), "");
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(VariableTest, BindingToAMissingVariableOrOneOfAnotherKindLogsAndReadsTheStoredValue) {
  // Speed exists but is a Float, and Nowhere does not exist at all. Neither stops the machine from
  // loading.
  ParamBag& bag = Bag(R"("count": {"var": "Speed"}, "text": {"var": "Nowhere"})",
                      R"({"type": "float", "name": "Speed", "value": 2.5})");
  EXPECT_FALSE(bag.count.IsBound());
  // The 2.5 of Speed is not converted to 2: the parameter is left unbound and reads its own stored
  // 0.
  EXPECT_EQ(bag.count.Value(), 0);
  EXPECT_FALSE(bag.text.IsBound());
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "FsmParamBag in state \"S\" of machine \"FSM\" on \"Holder\": parameter \"count\": variable "
                           "\"Speed\" is Float, not Int"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "FsmParamBag in state \"S\" of machine \"FSM\" on \"Holder\": parameter \"text\": variable "
                           "\"Nowhere\" does not exist"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(VariableTest, ParametersFallBackToTheGlobalTable) {
  VariableTable::Globals().Add("Test Global Hits", VarType::Int);
  ASSERT_TRUE(VariableTable::Globals().SetInt("Test Global Hits", 3));
  // The machine has no variables of its own, so the name can be found only in the global table.
  ParamBag& bag = Bag(R"("count": {"var": "Test Global Hits"})", "");
  EXPECT_TRUE(bag.count.IsBound());
  EXPECT_EQ(bag.count.Value(), 3);
  // Writing through the parameter changes the global variable itself and not a copy in the
  // machine.
  bag.count.SetValue(5);
  EXPECT_EQ(VariableTable::Globals().GetInt("Test Global Hits"), 5);
}

TEST_F(VariableTest, ByNameAccessOfAWrongKindOrMissingNameLogsAndGivesTheNeutralValue) {
  VariableTable t("machine \"T\"");
  t.Add("Speed", VarType::Float);
  ASSERT_TRUE(t.SetFloat("Speed", 1.5f));
  struct Case {
    const char* name;
    // The lambdas call the table only when the loop runs them, after the log has been cleared.
    std::function<bool()> act;  // true when the neutral result was seen
    const char* warning;
  };
  const Case cases[] = {
      {"int read of a float", [&] { return t.GetInt("Speed") == 0; }, "Variable \"Speed\" in machine \"T\" is Float, not Int"},
      {"int write to a float", [&] { return !t.SetInt("Speed", 3); }, "Variable \"Speed\" in machine \"T\" is Float, not Int"},
      {"missing read", [&] { return t.GetBool("Nope") == false; }, "Variable \"Nope\" not found in machine \"T\""},
      {"missing write", [&] { return !t.SetString("Nope", "x"); }, "Variable \"Nope\" not found in machine \"T\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must see only its own warning, since the whole list is compared.
    log.Clear();
    EXPECT_TRUE(c.act());
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{c.warning});
  }
  // The refused write of 3 has left the value as it was.
  EXPECT_FLOAT_EQ(t.GetFloat("Speed"), 1.5f);
  // A second variable of the same name and another kind is refused.
  EXPECT_EQ(t.Add("Speed", VarType::Int), nullptr);
  // Adding the same name with the same kind is allowed and gives back the variable that is already
  // there.
  EXPECT_EQ(t.Add("Speed", VarType::Float), t.Find("Speed"));
}

TEST_F(VariableTest, EveryKindFromDataReadsBackByName) {
  SceneObject& o = SceneObject::Create("Holder");
  auto& m = o.AddComponent<Machine>();
  // One variable of each kind, in the forms the data allows: vectors appear as an array and as an
  // object, the enum names its type, the array its element type and the typed object its class. G
  // refers to the object that holds the machine.
  ASSERT_TRUE(m.LoadFromJson(R"({"variables": [
      {"type": "float", "name": "F", "value": 0.5},
      {"type": "int", "name": "I", "value": -3},
      {"type": "bool", "name": "B", "value": true},
      {"type": "string", "name": "S", "value": "To Scene"},
      {"type": "vector2", "name": "V2", "value": [1, 2]},
      {"type": "vector3", "name": "V3", "value": {"x": 1, "y": 2, "z": 3}},
      {"type": "color", "name": "C", "value": {"r": 1, "g": 0.5, "b": 0, "a": 1}},
      {"type": "rect", "name": "R", "value": {"x": 1, "y": 2, "width": 3, "height": 4}},
      {"type": "quaternion", "name": "Q", "value": [0, 0, 0, 1]},
      {"type": "enum", "name": "E", "enumType": "EventTargetKind", "value": 4},
      {"type": "array", "name": "A", "elementType": "int", "value": [8, 25]},
      {"type": "curve", "name": "K", "value": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]}},
      {"type": "gameObject", "name": "G", "value": {"ref": "Holder"}},
      {"type": "object", "name": "O", "objectType": "Body2D", "value": null}
    ]})"));
  const VariableTable& v = m.Variables();
  EXPECT_EQ(v.Count(), 14);
  EXPECT_FLOAT_EQ(v.GetFloat("F"), 0.5f);
  EXPECT_EQ(v.GetInt("I"), -3);
  EXPECT_TRUE(v.GetBool("B"));
  EXPECT_EQ(v.GetString("S"), "To Scene");
  EXPECT_EQ(v.GetVec2("V2"), engine::Vec2(1, 2));
  EXPECT_EQ(v.GetVec3("V3"), engine::Vec3(1, 2, 3));
  EXPECT_EQ(v.GetColor("C"), engine::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(v.GetRect("R").height, 4.0f);
  EXPECT_EQ(v.GetQuat("Q").w, 1.0f);
  EXPECT_EQ(v.GetEnum("E"), 4);
  // The variable keeps the enum's type along with its number.
  EXPECT_EQ(v.Find("E")->EnumType()->Name(), "EventTargetKind");
  EXPECT_EQ(v.GetArray("A"), (std::vector<engine::Variant>{8, 25}));
  // Time 1 is the last key, so the curve gives that key's value, 2.
  EXPECT_FLOAT_EQ(v.GetCurve("K").Evaluate(1.0f), 2.0f);
  EXPECT_EQ(v.GetGameObject("G"), &o);
  // Null is a valid value for a typed object and causes no warning.
  EXPECT_EQ(v.GetObject("O"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(VariableTest, ATypedObjectVariableRefusesAnotherTypeAndReadsEmptyAsAnother) {
  SceneObject& o = SceneObject::Create("Box");
  auto& body = o.AddComponent<engine::Body2D>();
  auto& box = o.AddComponent<engine::BoxShape>();
  VariableTable t("machine \"T\"");
  engine::Variable* v = t.Add("Body", VarType::Object);
  // From here on the variable accepts only a Body2D. The box below is an object too, but of
  // another type.
  v->SetObjectType("Body2D");
  EXPECT_FALSE(t.SetObject("Body", &box));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Variable \"Body\" in machine \"T\" holds Body2D, not BoxShape"));
  // The refused write has left the variable empty.
  EXPECT_EQ(t.GetObject("Body"), nullptr);
  EXPECT_TRUE(t.SetObject("Body", &body));
  EXPECT_EQ(t.GetObject("Body"), &body);
  EXPECT_EQ(v->GetObject<engine::Body2D>(), &body);
  // Asking for a type the object does not have gives null, not a wrongly typed pointer.
  EXPECT_EQ(v->GetObject<engine::BoxShape>(), nullptr);
  // An asset parameter bound to it reads empty as another type.
  engine::AssetParam<engine::BoxShape> asBox = engine::AssetParam<engine::BoxShape>::FromVariable("Body");
  engine::AssetParam<engine::Body2D> asBody = engine::AssetParam<engine::Body2D>::FromVariable("Body");
  std::string why;
  // Binding succeeds for both parameters, as both name an Object variable. The difference in type
  // shows only when the value is read.
  ASSERT_TRUE(asBox.Bind(&t, why));
  ASSERT_TRUE(asBody.Bind(&t, why));
  EXPECT_EQ(asBox.Get(), nullptr);
  EXPECT_EQ(asBody.Get(), &body);
}

TEST_F(VariableTest, AnyVarTakesTheKindOfTheVariableItBindsTo) {
  VariableTable t("machine \"T\"");
  t.Add("Pos", VarType::Vec2);
  // Begins as a plain Float holding 1, to show that the binding and not the first kind decides.
  engine::AnyVar any = engine::AnyVar(VarType::Float, engine::Variant(1.0f));
  EXPECT_EQ(any.TypeName(), "Float");
  any.useVariable = true;
  any.name = "Pos";
  std::string why;
  ASSERT_TRUE(any.Bind(&t, why));
  // Bind has replaced Float by the kind of Pos. From then on a Float is refused and only a Vec2
  // can be set, which goes through to the table.
  EXPECT_EQ(any.Type(), VarType::Vec2);
  EXPECT_EQ(any.TypeName(), "Vector2");
  EXPECT_FALSE(any.Set(engine::Variant(3.0f)));
  EXPECT_TRUE(any.Set(engine::Variant(engine::Vec2(3, 4))));
  EXPECT_EQ(t.GetVec2("Pos"), engine::Vec2(3, 4));
}

TEST_F(VariableTest, LayerMasksFromLayerLists) {
  VariableTable t("machine \"T\"");
  t.Add("L", VarType::Int);
  ASSERT_TRUE(t.SetInt("L", 25));
  struct Case {
    const char* name;
    std::vector<int> layers;  // -1: bound to L (25)
    bool invert;
    uint32_t expected;
  };
  // Each layer sets the bit of its number modulo 32, so 40 gives bit 8. Inverting flips the
  // finished mask. A result of 0 is replaced by all bits except bit 2, 0xFFFFFFFB, and this holds
  // both for the empty list and for all 32 layers inverted.
  const Case cases[] = {
      {"terrain and soft terrain", {8, -1}, false, (1u << 8) | (1u << 25)},
      {"layer mod 32", {40}, false, 1u << 8},
      {"inverted", {8}, true, ~(1u << 8)},
      {"empty means every layer but 2", {}, false, 0xFFFFFFFBu},
      {"every layer inverted is 0, so every layer but 2", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}, true, 0xFFFFFFFBu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ArrayParam<engine::IntParam> list;
    for (int layer : c.layers) {
      list.items.push_back(layer < 0 ? engine::IntParam::FromVariable("L") : engine::IntParam(layer));
    }
    std::string why;
    // The items must be bound before the mask is made, since the one named L gets its 25 from the
    // table. Plain numbers accept Bind as well.
    for (auto& item : list.items) ASSERT_TRUE(item.Bind(&t, why));
    EXPECT_EQ(engine::LayerMaskFrom(list, c.invert), c.expected);
  }
}

TEST_F(VariableTest, WeightedPickDrawsInProportionToPositiveWeights) {
  // The zero and the negative weight count as nothing, so indexes 1 and 3 can never be drawn.
  const std::vector<float> weights{1.0f, 0.0f, 3.0f, -2.0f};
  struct Case {
    float unit;
    int expected;
  };
  // Total 4: [0, 1) gives 0, [1, 4] gives 2.
  const Case cases[] = {{0.0f, 0}, {0.2f, 0}, {0.25f, 2}, {0.5f, 2}, {1.0f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    // Fixes the next random number, so the draw is known. 0.2 of the total 4 is 0.8 and falls to
    // index 0, while 0.25 gives exactly 1 and already belongs to index 2. Even 1.0, the very end,
    // gives a valid index.
    engine::Random::Script({c.unit});
    EXPECT_EQ(engine::WeightedPick(weights), c.expected);
  }
  const std::vector<float> none{0.0f, -1.0f};
  // Without a positive weight there is nothing to draw, and the result is -1. Callers must check
  // for it before using it as an index.
  EXPECT_EQ(engine::WeightedPick(none), -1);
  EXPECT_EQ(engine::WeightedPick({}), -1);
  // The script applies to the shared random source, so it is removed before other tests draw from
  // it.
  engine::Random::ClearScript();
}

}  // namespace
