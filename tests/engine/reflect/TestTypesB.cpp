/*
 * Gives the remaining probes their traced bodies and registers them with actions, an asset type
 * and nested or namespaced records. The methods write to the same Trace() list as the other
 * probes, with the class name spelled out in the text, while the coroutine reports through a field
 * instead.
 */
#include "tests/engine/reflect/TestTypes.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace reflecttest {

void MiddleProbe::Ping2() { Trace().push_back(Object().name + ":MiddleProbe.Ping2()"); }

int OtherProbe::staticCalls = 0;
float OtherProbe::scale = 1.0f;

void OtherProbe::Ping() { Trace().push_back(Object().name + ":OtherProbe.Ping()"); }
void OtherProbe::Say(std::string_view text) { Trace().push_back(Object().name + ":OtherProbe.Say(" + std::string(text) + ")"); }
void OtherProbe::Hit(float amount) {
  // std::to_string prints six decimals and three characters are kept: 2.5 becomes "2.500000" and
  // logs as "2.5", while 12.5 would log as "12.". The word float or int in the entry tells which
  // overload ran.
  Trace().push_back(Object().name + ":OtherProbe.Hit(float " + std::to_string(amount).substr(0, 3) + ")");
}
void OtherProbe::Hit(int amount) { Trace().push_back(Object().name + ":OtherProbe.Hit(int " + std::to_string(amount) + ")"); }
void OtherProbe::Any(const engine::Variant& v) {
  Trace().push_back(Object().name + ":OtherProbe.Any(" + std::string(v.TypeName()) + ")");
}

engine::Routine OtherProbe::Count() {
  // The second write runs only once the routine is resumed after NextFrame, so progress shows
  // which side of the wait it has reached.
  progress = 1;
  co_await engine::NextFrame{};
  progress = 2;
}

}  // namespace reflecttest

// Registered after its derived type (LeafProbe, in TestTypesA.cpp) in one link order and
// before it in the other.
REFLECT_TYPE_NAMED(reflecttest::MiddleProbe, reflecttest::BaseProbe, "MiddleProbe") {
  REFLECT_FIELD(middleValue);
  REFLECT_METHOD(Ping2);
}

REFLECT_TYPE_NAMED(reflecttest::OtherProbe, engine::Component, "OtherProbe") {
  REFLECT_METHOD(Ping);
  REFLECT_METHOD(Say);
  // Hit has two overloads, so its name alone is ambiguous as a member pointer; the signature picks
  // one.
  REFLECT_OVERLOAD(Hit, void (Self::*)(float));
  REFLECT_OVERLOAD(Hit, void (Self::*)(int));
  REFLECT_METHOD(Any);
  REFLECT_METHOD(Name);
  REFLECT_METHOD(Count);
  REFLECT_METHOD(Bump);
  REFLECT_METHOD(Sum);
  REFLECT_FIELD(progress);
  REFLECT_STATIC_PROPERTY(scale, Scale, SetScale);
}

REFLECT_ACTION_NAMED(reflecttest::ProbeAction, void, "ProbeAction") { REFLECT_FIELD(steps); }
// Kind inherited from the registered base.
REFLECT_TYPE_NAMED(reflecttest::WaitAction, reflecttest::ProbeAction, "WaitAction") { REFLECT_FIELD(seconds); }
REFLECT_TYPE_NAMED(reflecttest::ProbeAsset, engine::Object, "ProbeAsset") { REFLECT_FIELD(size); }

REFLECT_RECORD(reflecttest::Outer::Nested) { REFLECT_FIELD(f); }
REFLECT_RECORD(outerns::Spaced) { REFLECT_FIELD(value); }
