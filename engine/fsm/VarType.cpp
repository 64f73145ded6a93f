/*
 * Translates variable kinds to log names and data names to kinds, both by searching one table.
 */
#include "engine/fsm/VarType.h"

#include <array>

namespace engine {

namespace {

struct Names {
  VarType type;
  std::string_view shown;
  std::string_view data;
};

// Each kind needs a row here: without one it logs as "Unknown" and its data name does not parse.
// The array size must grow with the rows.
constexpr std::array<Names, 16> VarTypeTable{{
    {VarType::Float, "Float", "float"},
    {VarType::Int, "Int", "int"},
    {VarType::Bool, "Bool", "bool"},
    {VarType::String, "String", "string"},
    {VarType::Vec2, "Vector2", "vector2"},
    {VarType::Vec3, "Vector3", "vector3"},
    {VarType::Color, "Color", "color"},
    {VarType::Rect, "Rect", "rect"},
    {VarType::Quat, "Quaternion", "quaternion"},
    {VarType::Enum, "Enum", "enum"},
    {VarType::Array, "Array", "array"},
    {VarType::Curve, "Curve", "curve"},
    {VarType::GameObject, "GameObject", "gameObject"},
    {VarType::Material, "Material", "material"},
    {VarType::Texture, "Texture", "texture"},
    {VarType::Object, "Object", "object"},
}};

}  // namespace

std::string_view VarTypeName(VarType type) {
  for (const Names& n : VarTypeTable) {
    if (n.type == type) return n.shown;
  }
  return "Unknown";
}

std::optional<VarType> ParseVarType(std::string_view dataName) {
  for (const Names& n : VarTypeTable) {
    // The match is exact and case-sensitive: "vector2" gives Vec2, while the log name "Vector2"
    // gives nullopt.
    if (n.data == dataName) return n.type;
  }
  return std::nullopt;
}

}  // namespace engine
