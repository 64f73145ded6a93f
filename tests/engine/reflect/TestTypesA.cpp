/*
 * Holds the process-wide call trace and the probe methods that append to it, then registers probe
 * types, an enum and a record with the reflection system. Calling a probe leaves a line of text in
 * the trace, so a test can check which object's method ran, with what argument and in what order.
 */
#include "tests/engine/reflect/TestTypes.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace reflecttest {

// The static is built on the first call, so code in another translation unit can use it whatever
// the initialization order. Entries stay until a caller clears them through the reference.
std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

// The type part comes from TypeName(), not a literal: an object "A" whose TypeName() gives
// "LeafProbe" logs "A:LeafProbe.Ping()".
void BaseProbe::Ping() { Trace().push_back(Object().name + ":" + std::string(TypeName()) + ".Ping()"); }
void BaseProbe::Hit(int amount) {
  Trace().push_back(Object().name + ":" + std::string(TypeName()) + ".Hit(" + std::to_string(amount) + ")");
}

int FieldProbe::counter = 0;

}  // namespace reflecttest

using namespace reflecttest;

REFLECT_TYPE_NAMED(reflecttest::BaseProbe, engine::Component, "BaseProbe") {
  REFLECT_FIELD(baseValue);
  REFLECT_METHOD(Ping);
  REFLECT_METHOD(Hit);
  REFLECT_METHOD(Twice);
}

// Its base, MiddleProbe, registers in TestTypesB.cpp.
REFLECT_TYPE_NAMED(reflecttest::LeafProbe, reflecttest::MiddleProbe, "LeafProbe") {
  REFLECT_FIELD(leafValue);
  REFLECT_ALIAS("Tolvane.SharedUtils.LeafProbe");
}

REFLECT_ENUM(reflecttest::Mood, "Mood") {
  REFLECT_ENUM_VALUE(Sleepy);
  REFLECT_ENUM_VALUE(Calm);
  REFLECT_ENUM_VALUE(Angry);
  REFLECT_ENUM_VALUE(Cross);
  REFLECT_ENUM_VALUE(Negative);
}

REFLECT_RECORD_NAMED(reflecttest::Inner, "Inner") {
  REFLECT_FIELD(n);
  REFLECT_FIELD(label);
}

REFLECT_TYPE_NAMED(reflecttest::FieldProbe, engine::Component, "FieldProbe") {
  REFLECT_FIELD(b);
  REFLECT_FIELD(i);
  REFLECT_FIELD(f);
  REFLECT_FIELD(d);
  REFLECT_FIELD(s);
  REFLECT_FIELD(v2);
  REFLECT_FIELD(v3);
  REFLECT_FIELD(v4);
  REFLECT_FIELD(q);
  REFLECT_FIELD(c);
  REFLECT_FIELD(r);
  REFLECT_FIELD(curve);
  REFLECT_FIELD(mood);
  REFLECT_FIELD(target);
  REFLECT_FIELD(probe);
  REFLECT_FIELD(anyComponent);
  REFLECT_FIELD(ints);
  REFLECT_FIELD(triple);
  REFLECT_FIELD(plain);
  REFLECT_FIELD(targets);
  REFLECT_FIELD(inner);
  REFLECT_FIELD(inners);
  REFLECT_FIELD_NOSAVE(notSaved);
  REFLECT_FIELD(secret_);
  REFLECT_STATIC_FIELD(counter);
  REFLECT_PROPERTY(speed, Speed, SetSpeed);
  REFLECT_READONLY_PROPERTY(level, Level);
}
