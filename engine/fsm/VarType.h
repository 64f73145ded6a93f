#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The kinds of machine variable. Stored in machine data by name ("float", "vector2", ...).
enum class VarType : uint8_t {
  Float,
  Int,
  Bool,
  String,
  Vec2,
  Vec3,
  Color,
  Rect,
  Quat,
  Enum,        // with its registered enum type
  Array,       // of one element type
  Curve,
  GameObject,  // a scene object
  Material,
  Texture,
  Object,      // a typed asset or component: the variable names its registered type
};

// The type name text of log lines: "Float", "Int", "Bool", "String", "Vector2", "Vector3",
// "Color", "Rect", "Quaternion", "Enum", "Array", "Curve", "GameObject", "Material",
// "Texture", "Object".
std::string_view VarTypeName(VarType type);
// The data name ("float", "int", "bool", "string", "vector2", "vector3", "color", "rect",
// "quaternion", "enum", "array", "curve", "gameObject", "material", "texture", "object"),
// or nullopt.
std::optional<VarType> ParseVarType(std::string_view dataName);

}  // namespace engine
