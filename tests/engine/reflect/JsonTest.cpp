/*
 * Pins down the text Json::Write produces for reflected records and the rules by which Json::Read
 * fills one. Written text is compared literally, so field order, number format and indentation are
 * part of the contract. Reading knows two kinds of trouble. A text that does not parse, is not an
 * object or nests too deeply fails and changes nothing, while a member of the wrong type keeps the
 * field's value, logs a warning and lets the read succeed. Sample serves the small cases, and
 * Kinds covers the wider range of field types.
 */
#include "engine/reflect/Json.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "tests/engine/reflect/TestTypes.h"
#include "tests/support/LogCapture.h"

namespace jsontest {

struct Sample {
  int a = 1;
  float b = 0.1f;
  std::string s = "x";
  engine::Vec3 v;
  std::vector<int> l;
};

// The order of these fields, repeated in the registration below, is the order of the members in
// the expected texts. ratio and precise must stay neighbours, because one test searches for the
// two as a single piece of text.
struct Kinds {
  bool flag = false;
  int count = 0;
  float ratio = 0.0f;
  double precise = 0.0;
  std::string text;
  engine::Vec2 p2;
  engine::Vec3 p3;
  engine::Vec4 p4;
  engine::Quat rot;
  engine::Color tint;
  engine::Rect area;
  engine::Curve curve;
  reflecttest::Mood mood = reflecttest::Mood::Calm;
  std::vector<float> samples;
  std::array<int, 3> triple{};
  reflecttest::Inner inner;
  std::vector<reflecttest::Inner> inners;
  engine::Ref<engine::SceneObject> target;
  int transientValue = 5;
};

struct Base {
  int first = 1;
};
struct Derived : Base {
  int second = 2;
};

}  // namespace jsontest

REFLECT_RECORD_NAMED(jsontest::Sample, "Sample") {
  REFLECT_FIELD(a);
  REFLECT_FIELD(b);
  REFLECT_FIELD(s);
  REFLECT_FIELD(v);
  REFLECT_FIELD(l);
}

REFLECT_RECORD_NAMED(jsontest::Kinds, "Kinds") {
  REFLECT_FIELD(flag);
  REFLECT_FIELD(count);
  REFLECT_FIELD(ratio);
  REFLECT_FIELD(precise);
  REFLECT_FIELD(text);
  REFLECT_FIELD(p2);
  REFLECT_FIELD(p3);
  REFLECT_FIELD(p4);
  REFLECT_FIELD(rot);
  REFLECT_FIELD(tint);
  REFLECT_FIELD(area);
  REFLECT_FIELD(curve);
  REFLECT_FIELD(mood);
  REFLECT_FIELD(samples);
  REFLECT_FIELD(triple);
  REFLECT_FIELD(inner);
  REFLECT_FIELD(inners);
  REFLECT_FIELD(target);
  // Registered but not saved: it must not appear in the output and must keep its 5 when a record
  // is read.
  REFLECT_FIELD_NOSAVE(transientValue);
}

REFLECT_RECORD_NAMED(jsontest::Base, "JsonBase") { REFLECT_FIELD(first); }
REFLECT_TYPE_NAMED(jsontest::Derived, jsontest::Base, "JsonDerived") { REFLECT_FIELD(second); }

namespace {

using jsontest::Kinds;
using jsontest::Sample;
using Lines = std::vector<std::string>;

TEST(JsonTest, WritesFieldsInDeclarationOrderCompactly) {
  // A float always shows a fraction ("0.0"), so it stays distinct from an integer, and an empty
  // list is written as [] rather than left out.
  EXPECT_EQ(engine::Json::Write(Sample{}), R"({"a":1,"b":0.1,"s":"x","v":{"x":0.0,"y":0.0,"z":0.0},"l":[]})");
  Sample changed;
  changed.a = -7;
  changed.b = 2.0f;
  changed.s = "quote\" and \\";
  changed.v = {1.5f, -0.25f, 3.0f};
  changed.l = {3, 1, 2};
  EXPECT_EQ(engine::Json::Write(changed),
            R"({"a":-7,"b":2.0,"s":"quote\" and \\","v":{"x":1.5,"y":-0.25,"z":3.0},"l":[3,1,2]})");
}

TEST(JsonTest, FloatsAndDoublesUseTheirShortestText) {
  struct Row {
    float f;
    double d;
    const char* expected;
  };
  // Each number gets the fewest digits that read back to the same value in its own type: a third
  // takes 8 digits as a float and 16 as a double. Whole values gain ".0", and negative zero keeps
  // its sign.
  const Row rows[] = {
      {0.1f, 0.1, R"("ratio":0.1,"precise":0.1)"},
      {1.0f / 3.0f, 1.0 / 3.0, R"("ratio":0.33333334,"precise":0.3333333333333333)"},
      {16777216.0f, 1e300, R"("ratio":16777216.0,"precise":1e+300)"},
      {-0.0f, 2.5, R"("ratio":-0.0,"precise":2.5)"},
      {1e-7f, 1e-7, R"("ratio":1e-07,"precise":1e-07)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    Kinds k;
    k.ratio = row.f;
    k.precise = row.d;
    EXPECT_NE(engine::Json::Write(k).find(row.expected), std::string::npos) << engine::Json::Write(k);
  }
}

TEST(JsonTest, EveryKindWritesItsShape) {
  Kinds k;
  k.flag = true;
  k.count = 42;
  k.ratio = 0.5f;
  k.precise = 0.25;
  k.text = "t";
  k.p2 = {1, 2};
  k.p3 = {1, 2, 3};
  k.p4 = {1, 2, 3, 4};
  k.rot = {0, 0, 0.5f, 0.75f};
  k.tint = {1, 0.5f, 0.25f, 1};
  k.area = {1, 2, 3, 4};
  // Key members are in the order time, value, inTangent, outTangent, as the expected text below
  // spells out.
  k.curve = engine::Curve({{0, 0, 1, 1}, {1, 2, 0, 0}});
  k.mood = reflecttest::Mood::Sleepy;
  k.samples = {0.5f};
  k.triple = {1, 2, 3};
  k.inner = {9, "nine"};
  k.inners = {{1, "one"}};
  // The enum is written as its number (Sleepy is 5) and not by name, the unset reference as null,
  // and the unsaved field not at all.
  EXPECT_EQ(engine::Json::Write(k),
            R"({"flag":true,"count":42,"ratio":0.5,"precise":0.25,"text":"t",)"
            R"("p2":{"x":1.0,"y":2.0},"p3":{"x":1.0,"y":2.0,"z":3.0},"p4":{"x":1.0,"y":2.0,"z":3.0,"w":4.0},)"
            R"("rot":{"x":0.0,"y":0.0,"z":0.5,"w":0.75},"tint":{"r":1.0,"g":0.5,"b":0.25,"a":1.0},)"
            R"("area":{"x":1.0,"y":2.0,"width":3.0,"height":4.0},)"
            R"("curve":{"keys":[{"time":0.0,"value":0.0,"inTangent":1.0,"outTangent":1.0},)"
            R"({"time":1.0,"value":2.0,"inTangent":0.0,"outTangent":0.0}]},)"
            R"("mood":5,"samples":[0.5],"triple":[1,2,3],"inner":{"n":9,"label":"nine"},)"
            R"("inners":[{"n":1,"label":"one"}],"target":null})");
}

TEST(JsonTest, PrettyUsesFourSpaceIndents) {
  jsontest::Derived d;
  // No newline follows the closing brace, and base members sit at the same level as the derived
  // ones.
  EXPECT_EQ(engine::Json::Write(d, true), "{\n    \"first\": 1,\n    \"second\": 2\n}");
  EXPECT_EQ(engine::Json::Write(d), R"({"first":1,"second":2})");
}

TEST(JsonTest, RoundTripOfEveryKind) {
  Kinds k;
  k.flag = true;
  k.count = -2147483647 - 1;
  k.ratio = 1.0f / 3.0f;
  // The sum is not exactly 0.3 and needs 17 significant digits, so any shortening in the writer
  // would fail the exact comparison below.
  k.precise = 0.1 + 0.2;
  k.text = "é\n\t\"";
  k.p2 = {0.1f, -0.2f};
  // Very small, very large and negative zero. Zeros of either sign compare equal as floats, so the
  // sign is confirmed by the comparison of texts at the end.
  k.p3 = {1e-30f, 3e30f, -0.0f};
  k.p4 = {1, 2, 3, 4};
  k.rot = engine::Quat(0.1f, 0.2f, 0.3f, 0.9f);
  k.tint = {0.3f, 0.6f, 0.9f, 0.5f};
  k.area = {-1, -2, 30, 40};
  k.curve = engine::Curve({{0, 1, 0.5f, 0.25f}, {2, 3, -1, 4}});
  k.mood = reflecttest::Mood::Negative;
  k.samples = {0.1f, 0.2f, 0.3f};
  k.triple = {7, 8, 9};
  k.inner = {5, "five"};
  k.inners = {{1, "a"}, {2, "b"}};
  // Should be lost: the writer leaves it out, so the record read back has the default 5.
  k.transientValue = 99;
  const std::string text = engine::Json::Write(k);
  Kinds back;
  ASSERT_TRUE(engine::Json::Read(text, back));
  EXPECT_EQ(back.flag, k.flag);
  EXPECT_EQ(back.count, k.count);
  EXPECT_EQ(back.ratio, k.ratio);
  EXPECT_EQ(back.precise, k.precise);
  EXPECT_EQ(back.text, k.text);
  EXPECT_EQ(back.p2, k.p2);
  EXPECT_EQ(back.p3, k.p3);
  EXPECT_EQ(back.p4, k.p4);
  EXPECT_EQ(back.rot.x, k.rot.x);
  EXPECT_EQ(back.rot.w, k.rot.w);
  EXPECT_EQ(back.tint, k.tint);
  EXPECT_EQ(back.area, k.area);
  EXPECT_EQ(back.curve, k.curve);
  EXPECT_EQ(back.mood, k.mood);
  EXPECT_EQ(back.samples, k.samples);
  EXPECT_EQ(back.triple, k.triple);
  EXPECT_EQ(back.inner.n, 5);
  EXPECT_EQ(back.inner.label, "five");
  ASSERT_EQ(back.inners.size(), 2u);
  EXPECT_EQ(back.inners[1].label, "b");
  EXPECT_EQ(back.transientValue, 5);  // not serialised
  // Writing the copy again covers what was not compared one by one, such as rot.y, rot.z and the
  // first element of inners.
  EXPECT_EQ(engine::Json::Write(back), text);
}

TEST(JsonTest, MissingMembersKeepValuesUnknownAreIgnored) {
  testsupport::LogCapture log;
  Sample s;
  s.s = "kept";
  // "A" does not match the field a, since names are case-sensitive, so a becomes 5 and not 9. The
  // object for v names y alone, which leaves x and z as they were.
  ASSERT_TRUE(engine::Json::Read(R"({"a":5,"extra":{"deep":[1,2]},"A":9,"v":{"y":2}})", s));
  EXPECT_EQ(s.a, 5);
  EXPECT_EQ(s.b, 0.1f);
  EXPECT_EQ(s.s, "kept");
  EXPECT_EQ(s.v, engine::Vec3(0, 2, 0));
  EXPECT_TRUE(log.Entries().empty());

  // Vectors read as they do in scene files and machine data: [x, y] keeps z.
  s.v = engine::Vec3(7, 8, 9);
  ASSERT_TRUE(engine::Json::Read(R"({"v":[1,2]})", s));
  EXPECT_EQ(s.v, engine::Vec3(1, 2, 9));
  EXPECT_TRUE(log.Entries().empty());

  // ReadNew fills a default-constructed record, so members absent from the text have the type's
  // defaults.
  auto fresh = engine::Json::ReadNew<Sample>(R"({"l":[4]})");
  ASSERT_TRUE(fresh.has_value());
  EXPECT_EQ(fresh->a, 1);
  EXPECT_EQ(fresh->l, std::vector<int>{4});
}

TEST(JsonTest, WrongTypesKeepTheValueWithOneWarning) {
  struct Row {
    const char* text;
    const char* warning;
  };
  // 4294967296 is 2^32 and would turn into 0 if it were cut to 32 bits; 1e39 is beyond the largest
  // float. Vectors and lists are taken whole or not at all: {"x":1,"y":"2"} leaves x at 0,
  // although x itself was valid.
  const Row rows[] = {
      {R"({"a":"1"})", "Json: field \"a\" of Sample expects Int32; kept its value"},
      {R"({"a":1.5})", "Json: field \"a\" of Sample expects Int32; kept its value"},
      {R"({"a":true})", "Json: field \"a\" of Sample expects Int32; kept its value"},
      {R"({"a":4294967296})", "Json: field \"a\" of Sample expects Int32; kept its value"},
      {R"({"b":"0.5"})", "Json: field \"b\" of Sample expects Single; kept its value"},
      {R"({"b":null})", "Json: field \"b\" of Sample expects Single; kept its value"},
      {R"({"s":3})", "Json: field \"s\" of Sample expects String; kept its value"},
      {R"({"b":1e39})", "Json: field \"b\" of Sample expects Single; kept its value"},
      {R"({"v":[1]})", "Json: field \"v\" of Sample expects Vector3; kept its value"},
      {R"({"v":[1,2,3,4]})", "Json: field \"v\" of Sample expects Vector3; kept its value"},
      {R"({"v":{"x":1,"w":2}})", "Json: field \"v\" of Sample expects Vector3; kept its value"},
      {R"({"v":{"x":1,"y":"2"}})", "Json: field \"v\" of Sample expects Vector3; kept its value"},
      {R"({"l":[1,"2",3]})", "Json: field \"l\" of Sample expects List<Int32>; kept its value"},
      {R"({"l":{}})", "Json: field \"l\" of Sample expects List<Int32>; kept its value"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    testsupport::LogCapture log;
    Sample s;
    // A list that differs from the default shows that a refused list is neither cleared nor partly
    // filled.
    s.l = {9};
    // A type mismatch is no read error: the call succeeds and the warning is the only sign of it.
    ASSERT_TRUE(engine::Json::Read(row.text, s));
    EXPECT_EQ(engine::Json::Write(s), R"({"a":1,"b":0.1,"s":"x","v":{"x":0.0,"y":0.0,"z":0.0},"l":[9]})");
    // Compares the whole log, so a second warning for the same member would fail as well.
    EXPECT_EQ(log.Texts(), Lines{row.warning});
  }
}

TEST(JsonTest, WrongTypesInsideNestedRecordsNameTheirPath) {
  testsupport::LogCapture log;
  Kinds k;
  // Unlike a vector, a nested record is filled member by member: label is taken although n is
  // refused. A bad member inside a list element likewise does not reject the list, so inners still
  // grows to two elements and the second keeps its default n of 4.
  ASSERT_TRUE(engine::Json::Read(R"({"inner":{"n":"x","label":"ok"},"inners":[{"n":1},{"n":false}],"count":3})", k));
  EXPECT_EQ(k.count, 3);
  EXPECT_EQ(k.inner.n, 4);
  EXPECT_EQ(k.inner.label, "ok");
  ASSERT_EQ(k.inners.size(), 2u);
  EXPECT_EQ(k.inners[1].n, 4);
  // The path joins nested members with dots and gives list positions counted from zero, while the
  // type named is the outermost record.
  EXPECT_EQ(log.Texts(), (Lines{"Json: field \"inner.n\" of Kinds expects Int32; kept its value",
                                "Json: field \"inners[1].n\" of Kinds expects Int32; kept its value"}));
}

TEST(JsonTest, MalformedTextChangesNothing) {
  struct Row {
    const char* text;
    engine::JsonError error;
  };
  // Several rows hold a valid "a":5 before or after the fault. Finding a still at 1 shows that no
  // field is set until the whole text has been accepted, even when the fault lies in a member the
  // record does not have.
  const Row rows[] = {
      {R"({"a":5,)", engine::JsonError::Malformed},
      {R"({"a":5} trailing)", engine::JsonError::Malformed},
      {"", engine::JsonError::Malformed},
      {R"({'a':5})", engine::JsonError::Malformed},
      {"[1,2]", engine::JsonError::NotAnObject},
      {"5", engine::JsonError::NotAnObject},
      // Beyond the range of a double: the parser reports it as out of range, not as a parse error.
      {R"({"a":1e400})", engine::JsonError::Malformed},
      {R"({"z":[-1e400],"a":5})", engine::JsonError::Malformed},
  };
  std::string deep = R"({"a":5,"z":)";
  // The brackets are left unclosed, so the text is malformed as well; the result must still be
  // TooDeep, which means depth is judged first.
  for (int i = 0; i < 100000; ++i) deep += '[';
  const std::string deepRow = deep;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    Sample s;
    const engine::JsonReadResult result = engine::Json::Read(row.text, s);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, row.error);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(s.a, 1);
  }
  // ReadNew has no error value to give back, so a failed read shows as an empty optional.
  EXPECT_EQ(engine::Json::ReadNew<Sample>("{"), std::nullopt);

  // Refused before anything walks it, whatever follows; nesting written inside a text is no
  // nesting.
  Sample s;
  const engine::JsonReadResult result = engine::Json::Read(deepRow, s);
  EXPECT_EQ(result.error, engine::JsonError::TooDeep);
  EXPECT_EQ(result.message, "JSON nested deeper than 512 levels");
  EXPECT_EQ(s.a, 1);
  // The same number of brackets inside a quoted text is ordinary content and must not count
  // towards the depth.
  EXPECT_TRUE(engine::Json::Read(R"({"a":7,"s":")" + std::string(100000, '[') + R"("})", s));
  EXPECT_EQ(s.a, 7);
}

// Members may arrive in any order when reading, but are written with the base's fields in front.
TEST(JsonTest, InheritedFieldsComeFirst) {
  jsontest::Derived d;
  ASSERT_TRUE(engine::Json::Read(R"({"second":20,"first":10})", d));
  EXPECT_EQ(d.first, 10);
  EXPECT_EQ(d.second, 20);
  EXPECT_EQ(engine::Json::Write(d), R"({"first":10,"second":20})");
}

}  // namespace
