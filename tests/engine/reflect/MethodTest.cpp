/*
 * Calls methods, static functions and routines of components by name and checks the result. Two
 * outcomes must be told apart: std::nullopt means that nothing accepted the name and argument,
 * while an empty Variant means that a method ran but gave no value. Trace() and the probes'
 * progress fields show what really ran, and Frames() moves started routines on to their next step.
 */
#include "engine/reflect/MethodCalls.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Instance.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/reflect/TestTypes.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace reflecttest;

class MethodTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Trace().clear();
    object_ = &engine::SceneObject::Create("M");
  }
  engine::SceneObject* object_ = nullptr;
  // Usable only after SetUp() has stored the object; before that the pointer is null.
  engine::SceneObject& Obj() { return *object_; }
};

TEST_F(MethodTest, CallsWithZeroOrOneArgumentAndResults) {
  OtherProbe& other = Obj().AddComponent<OtherProbe>();
  BaseProbe& base = Obj().AddComponent<BaseProbe>();
  const engine::Variant three(3);
  const engine::Variant threeF(3.0f);
  const engine::Variant text("hello");

  // An empty optional never equals a Variant, so comparing with engine::Variant() also proves that
  // the call took place.
  EXPECT_EQ(engine::CallMethod(other, "Ping"), engine::Variant());
  EXPECT_EQ(engine::CallMethod(other, "Ping", &three), engine::Variant());  // argument dropped
  EXPECT_EQ(engine::CallMethod(other, "Say", &text), engine::Variant());
  EXPECT_EQ(engine::CallMethod(other, "Say"), std::nullopt);  // needs its argument
  // An int is not turned into text for a string parameter, so the call is refused.
  EXPECT_EQ(engine::CallMethod(other, "Say", &three), std::nullopt);
  EXPECT_EQ(engine::CallMethod(other, "Hit", &three), engine::Variant());
  EXPECT_EQ(engine::CallMethod(other, "Hit", &threeF), engine::Variant());
  EXPECT_EQ(engine::CallMethod(other, "Any", &text), engine::Variant());
  // Any takes a Variant, so it also matches a call without an argument and then receives an empty
  // one, traced as None.
  EXPECT_EQ(engine::CallMethod(other, "Any"), engine::Variant());
  EXPECT_EQ(engine::CallMethod(other, "Name"), engine::Variant("other:M"));
  EXPECT_EQ(engine::CallMethod(base, "Twice", &three), engine::Variant(6));
  // Twice takes an int, and a float is refused even when it holds a whole number such as 3.0.
  EXPECT_EQ(engine::CallMethod(base, "Twice", &threeF), std::nullopt);
  // Seven lines for the seven accepted calls to Ping, Say, Hit and Any. Refused calls leave no
  // line, and Name and Twice do not write to the trace.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"M:OtherProbe.Ping()", "M:OtherProbe.Ping()", "M:OtherProbe.Say(hello)",
                                               "M:OtherProbe.Hit(int 3)", "M:OtherProbe.Hit(float 3.0)",
                                               "M:OtherProbe.Any(String)", "M:OtherProbe.Any(None)"}));
}

TEST_F(MethodTest, UnknownOrUnregisteredNamesHaveNoReceiver) {
  OtherProbe& other = Obj().AddComponent<OtherProbe>();
  EXPECT_EQ(engine::CallMethod(other, "NoSuchMethod"), std::nullopt);
  // Method names are case-sensitive.
  EXPECT_EQ(engine::CallMethod(other, "ping"), std::nullopt);
  // OnFrame exists in C++ but is not registered.
  EXPECT_EQ(engine::CallMethod(other, "OnFrame"), std::nullopt);
  // The same object does have a Ping, on its OtherProbe, but CallMethod looks only at the
  // component it is given, unlike Message.
  EXPECT_EQ(engine::CallMethod(Obj().Transform(), "Ping"), std::nullopt);
  EXPECT_TRUE(Trace().empty());
}

TEST_F(MethodTest, InheritedMethodsAndStaticMethods) {
  LeafProbe& leaf = Obj().AddComponent<LeafProbe>();
  // Ping is found two levels up, in BaseProbe, and still runs with the LeafProbe as its object.
  EXPECT_EQ(engine::CallMethod(leaf, "Ping"), engine::Variant());
  EXPECT_EQ(engine::CallMethod(leaf, "Ping2"), engine::Variant());
  EXPECT_EQ(Trace(), (std::vector<std::string>{"M:LeafProbe.Ping()", "M:MiddleProbe.Ping2()"}));

  // The counter is static and keeps its value between tests, so it is reset before an exact count
  // is expected.
  OtherProbe::staticCalls = 0;
  EXPECT_EQ(engine::CallStatic("OtherProbe", "Bump"), engine::Variant());
  EXPECT_EQ(OtherProbe::staticCalls, 1);
  const engine::Variant five(5);
  EXPECT_EQ(engine::CallStatic("OtherProbe", "Sum", &five), engine::Variant(105));
  EXPECT_EQ(engine::CallStatic("OtherProbe", "Ping"), std::nullopt);  // not static
  EXPECT_EQ(engine::CallStatic("NoType", "Bump"), std::nullopt);
}

TEST_F(MethodTest, ParameterListsCanBeRead) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("OtherProbe");
  struct Row {
    const char* method;
    std::vector<std::string> params;
  };
  // One entry per overload: Hit has two, with the float version first. A method without a
  // parameter gives one empty name, as Ping does, whereas an unknown method gives no entries at
  // all.
  const Row rows[] = {
      {"Ping", {""}}, {"Say", {"String"}}, {"Hit", {"Single", "Int32"}}, {"Any", {"Variant"}},
      {"Sum", {"Int32"}}, {"Nope", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.method);
    std::vector<std::string> params;
    for (const engine::Method* m : type->FindMethods(row.method)) params.emplace_back(m->ParamTypeName());
    EXPECT_EQ(params, row.params);
  }
  const engine::Method* name = type->FindMethods("Name").at(0);
  EXPECT_TRUE(name->ReturnsValue());
  EXPECT_EQ(name->ResultType()->Name(), "String");
  EXPECT_TRUE(type->FindMethods("Count").at(0)->ReturnsRoutine());
  EXPECT_TRUE(type->FindMethods("Bump").at(0)->IsStatic());
}

TEST_F(MethodTest, RoutinesStartByName) {
  OtherProbe& other = Obj().AddComponent<OtherProbe>();
  engine::RoutineHandle handle = engine::StartRoutineByName(other, "Count");
  EXPECT_TRUE(handle.IsRunning());
  EXPECT_EQ(other.progress, 1);  // first step inside the call
  Frames(1);
  EXPECT_EQ(other.progress, 2);
  // Count has two steps: the first ran inside the start call, and the single frame ran the second
  // and finished it.
  EXPECT_FALSE(handle.IsRunning());

  // Ping exists but is no routine. It is refused just like a missing name, with an empty handle
  // and the same error text.
  EXPECT_TRUE(engine::StartRoutineByName(other, "Ping").IsEmpty());
  EXPECT_TRUE(engine::StartRoutineByName(other, "Missing").IsEmpty());
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"StartRoutineByName: OtherProbe has no routine \"Ping\"",
                                      "StartRoutineByName: OtherProbe has no routine \"Missing\""}));
}

TEST_F(MethodTest, RoutinesStopByTheNameTheyStartedUnder) {
  OtherProbe& first = Obj().AddComponent<OtherProbe>();
  OtherProbe& hosted = engine::SceneObject::Create("H").AddComponent<OtherProbe>();
  OtherProbe& second = engine::SceneObject::Create("N").AddComponent<OtherProbe>();
  // Two routines run under one name on one component; a later stop by that name has to end both.
  const engine::RoutineHandle named = engine::StartRoutineByName(first, "Count");
  const engine::RoutineHandle again = engine::StartRoutineByName(first, "Count");
  // Hosted by `first` but started without a name.
  const engine::RoutineHandle unnamed = first.StartRoutine(hosted.Count());
  const engine::RoutineHandle elsewhere = engine::StartRoutineByName(second, "Count");

  // Stopping a name that nothing runs under has no effect and logs nothing, as the empty error log
  // at the end confirms.
  engine::StopRoutineByName(first, "Ping");  // nothing runs under that name
  EXPECT_TRUE(named.IsRunning());
  engine::StopRoutineByName(first, "Count");
  EXPECT_FALSE(named.IsRunning());
  EXPECT_FALSE(again.IsRunning());
  EXPECT_TRUE(unnamed.IsRunning());
  EXPECT_TRUE(elsewhere.IsRunning());
  Frames(1);
  EXPECT_EQ(first.progress, 1);  // neither named routine took its second step
  // The step shows on `hosted`, whose Count was called, although `first` runs the routine.
  EXPECT_EQ(hosted.progress, 2);
  // A stop by name reaches only the routines of the component it is given, so the "Count" on
  // `second` carries on.
  EXPECT_EQ(second.progress, 2);

  // A name can be started again after a stop.
  EXPECT_TRUE(engine::StartRoutineByName(first, "Count").IsRunning());
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(MethodTest, CallingARoutineMethodStartsIt) {
  OtherProbe& other = Obj().AddComponent<OtherProbe>();
  // The result is an empty Variant and not a handle, so the caller cannot follow the routine
  // through it; use StartRoutineByName when a handle is needed.
  EXPECT_EQ(engine::CallMethod(other, "Count"), engine::Variant());
  EXPECT_EQ(other.progress, 1);
  Frames(1);
  EXPECT_EQ(other.progress, 2);
}

}  // namespace
