#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Shader.h"
#include "engine/render/ShaderValue.h"

namespace engine {

class Texture;

// Per-renderer values that override the material's without touching it. A plain value:
// copying a block copies its values. Absent values read 0 (textures: none). Names the shader
// does not declare are kept and ignored by the draw.
class PropertyBlock {
 public:
  void Clear() { values_.clear(); }
  bool IsEmpty() const noexcept { return values_.empty(); }
  bool Has(int id) const { return Find(id) != nullptr; }

  void SetFloat(int id, float value) { Put(id, ShaderValue::Float(value)); }
  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyId(name), value); }
  void SetVector(int id, Vec4 value) { Put(id, ShaderValue::Vector(value)); }
  void SetVector(std::string_view name, Vec4 value) { SetVector(Shader::PropertyId(name), value); }
  void SetColor(int id, Color value) { Put(id, ShaderValue::Colour(value)); }
  void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyId(name), value); }
  void SetTexture(int id, std::shared_ptr<Texture> texture) { Put(id, ShaderValue::Tex(std::move(texture))); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetTexture(Shader::PropertyId(name), std::move(texture));
  }
  void SetMatrix(int id, const Mat4& value) { Put(id, ShaderValue::Mat(value)); }

  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyId(name)); }
  Vec4 GetVector(int id) const;
  Vec4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyId(name)); }
  Color GetColor(int id) const { return Color::FromVec4(GetVector(id)); }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyId(name)); }
  std::shared_ptr<Texture> GetTexture(int id) const;
  std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyId(name)); }
  Mat4 GetMatrix(int id) const;

  // Null when absent.
  const ShaderValue* Find(int id) const;
  int Count() const noexcept { return int(values_.size()); }

 private:
  void Put(int id, ShaderValue value);
  std::vector<std::pair<int, ShaderValue>> values_;  // few entries: a flat list beats a map
};

}  // namespace engine
