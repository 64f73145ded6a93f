#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ReflectFriend.h"
#include "engine/reflect/Variant.h"

// Types registered by TestTypesA.cpp and TestTypesB.cpp. Each file registers a base whose
// derived type the other file registers, so lookups must not depend on the order in which the
// two files initialise.

namespace reflecttest {

// Every call a test type receives, as "<object>:<Type>.<Method>(<arg>)".
std::vector<std::string>& Trace();

enum class Mood { Calm = 0, Angry = 2, Sleepy = 5, Cross = 2, Negative = -3 };

struct Inner {
  int n = 4;
  std::string label = "in";
};

struct Outer {
  struct Nested {
    float f = 1.5f;
  };
  int id = 0;
};

// Registered in A; derived types in B.
class BaseProbe : public engine::Component {
 public:
  int baseValue = 7;
  void Ping();
  void Hit(int amount);
  int Twice(int v) const { return v * 2; }
};

// Registered in B; derived type in A.
class MiddleProbe : public BaseProbe {
 public:
  float middleValue = 2.5f;
  void Ping2();
};

class LeafProbe final : public MiddleProbe {
 public:
  std::string leafValue = "leaf";
};

// A second receiver type, registered in B.
class OtherProbe final : public engine::Component {
 public:
  void Ping();
  void Say(std::string_view text);
  void Hit(float amount);
  void Hit(int amount);
  void Any(const engine::Variant& v);
  std::string Name() const { return "other:" + Object().name; }
  engine::Routine Count();
  static int staticCalls;
  static void Bump() { ++staticCalls; }
  static int Sum(int v) { return v + 100; }
  int progress = 0;
  static float Scale() { return scale; }
  static void SetScale(float v) { scale = v; }
  static float scale;
};

// Not registered: served as its nearest registered base, MiddleProbe.
class UnregisteredProbe final : public MiddleProbe {};

// Kinds other than components.
struct ProbeAction {
  virtual ~ProbeAction() = default;
  int steps = 1;
};
struct WaitAction : ProbeAction {
  float seconds = 0.5f;
};
class ProbeAsset : public engine::Object {
 public:
  int size = 3;
};

// Every field kind, registered in A.
class FieldProbe final : public engine::Component {
  REFLECT_FRIEND;

 public:
  bool b = true;
  int i = 3;
  float f = 0.25f;
  double d = 0.5;
  std::string s = "text";
  engine::Vec2 v2{1, 2};
  engine::Vec3 v3{1, 2, 3};
  engine::Vec4 v4{1, 2, 3, 4};
  engine::Quat q;
  engine::Color c{0.1f, 0.2f, 0.3f, 0.4f};
  engine::Rect r{1, 2, 3, 4};
  engine::Curve curve = engine::Curve::Linear();
  Mood mood = Mood::Angry;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<BaseProbe> probe;
  engine::Ref<engine::Component> anyComponent;
  std::vector<int> ints{1, 2};
  std::array<float, 3> triple{0.5f, 1.5f, 2.5f};
  int plain[2] = {8, 9};
  std::vector<engine::Ref<engine::SceneObject>> targets;
  Inner inner;
  std::vector<Inner> inners;
  int notSaved = 11;
  static int counter;

  int Secret() const { return secret_; }
  float Speed() const { return speed_; }
  void SetSpeed(float v) { speed_ = v; }
  int Level() const { return 42; }

 private:
  int secret_ = 5;
  float speed_ = 1.0f;
};

}  // namespace reflecttest

namespace outerns {
struct Spaced {
  int value = 1;
};
}  // namespace outerns
