#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/core/Vec4.h"

namespace engine {

class Texture;

enum class ShaderPropertyType { Float, Range, Int, Vector, Color, Texture, Matrix };

// One shader property value as materials, property blocks and the globals store it. Floats,
// ranges and ints share `number`; vectors and colours share `vector`.
struct ShaderValue {
  ShaderPropertyType type = ShaderPropertyType::Float;
  float number = 0.0f;
  Vec4 vector;
  Mat4 matrix;
  std::shared_ptr<Texture> texture;

  static ShaderValue Float(float v) { ShaderValue s; s.type = ShaderPropertyType::Float; s.number = v; return s; }
  static ShaderValue Int(int v) { ShaderValue s; s.type = ShaderPropertyType::Int; s.number = float(v); return s; }
  static ShaderValue Vector(Vec4 v) { ShaderValue s; s.type = ShaderPropertyType::Vector; s.vector = v; return s; }
  static ShaderValue Colour(engine::Color c) { ShaderValue s; s.type = ShaderPropertyType::Color; s.vector = c.ToVec4(); return s; }
  static ShaderValue Tex(std::shared_ptr<engine::Texture> t) {
    ShaderValue s; s.type = ShaderPropertyType::Texture; s.texture = std::move(t); return s;
  }
  static ShaderValue Mat(const Mat4& m) { ShaderValue s; s.type = ShaderPropertyType::Matrix; s.matrix = m; return s; }

  bool IsNumber() const {
    return type == ShaderPropertyType::Float || type == ShaderPropertyType::Range || type == ShaderPropertyType::Int;
  }
  bool IsVector() const { return type == ShaderPropertyType::Vector || type == ShaderPropertyType::Color; }
  // Whether a value of type `other` may be stored in a property of this value's type.
  bool Accepts(ShaderPropertyType other) const;
};

inline bool ShaderValue::Accepts(ShaderPropertyType other) const {
  ShaderValue probe;
  probe.type = other;
  if (IsNumber()) return probe.IsNumber();
  if (IsVector()) return probe.IsVector();
  return type == other;
}

}  // namespace engine
