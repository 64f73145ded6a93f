#pragma once

#include <string>

#include "engine/fsm/Param.h"
#include "engine/reflect/Variant.h"

namespace engine {

// A by-name call with at most one typed argument: the method's name, the argument's type
// ("" or "none" for no argument; else a variable type's data name: "float", "int", "bool",
// "string", "vector2", "vector3", "color", "rect", "quaternion", "gameObject", "object") and
// one bindable slot per type, of which the one named by `parameterType` is used.
struct CallRecord {
  std::string method;
  std::string parameterType;
  FloatParam floatValue;
  IntParam intValue;
  BoolParam boolValue;
  StringParam stringValue;
  Vec2Param vector2Value;
  Vec3Param vector3Value;
  ColorParam colorValue;
  RectParam rectValue;
  QuatParam quaternionValue;
  ObjectParam gameObjectValue;
  AssetParam<engine::Object> objectValue;

  // The argument; None for no argument or an unknown parameter type.
  Variant Argument() const;
  bool HasArgument() const { return !parameterType.empty() && parameterType != "none"; }
};

}  // namespace engine
