#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderValue.h"

namespace engine {

class Texture;

// A shader with values for its properties and a set of enabled keywords. Shared by the
// renderers that use it; held by std::shared_ptr. A property the shader does not declare is
// not stored: setting it is ignored and reading it gives 0 (one warning per material and
// name). Keywords are free names: enabling one the shader does not list is kept.
class Material final : public Object, public std::enable_shared_from_this<Material> {
 public:
  // A null shader is logged; such a material declares nothing.
  explicit Material(std::shared_ptr<Shader> shader);
  static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader);
  // A copy of every value and keyword under a new name.
  static std::shared_ptr<Material> Copy(const Material& source, std::string newName);

  const std::shared_ptr<Shader>& GetShader() const noexcept { return shader_; }
  // Values of properties the new shader also declares are kept.
  void SetShader(std::shared_ptr<Shader> shader);

  bool HasProperty(int id) const;
  bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyId(name)); }

  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyId(name)); }
  void SetFloat(int id, float value) { Put(id, ShaderValue::Float(value)); }
  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyId(name), value); }
  // Ints are stored as floats and read back truncated toward zero.
  int GetInt(int id) const { return int(GetFloat(id)); }
  int GetInt(std::string_view name) const { return GetInt(Shader::PropertyId(name)); }
  void SetInt(int id, int value) { Put(id, ShaderValue::Int(value)); }
  void SetInt(std::string_view name, int value) { SetInt(Shader::PropertyId(name), value); }
  Vec4 GetVector(int id) const;
  Vec4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyId(name)); }
  void SetVector(int id, Vec4 value) { Put(id, ShaderValue::Vector(value)); }
  void SetVector(std::string_view name, Vec4 value) { SetVector(Shader::PropertyId(name), value); }
  Color GetColor(int id) const { return Color::FromVec4(GetVector(id)); }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyId(name)); }
  void SetColor(int id, Color value) { Put(id, ShaderValue::Colour(value)); }
  void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyId(name), value); }
  std::shared_ptr<Texture> GetTexture(int id) const;
  std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyId(name)); }
  void SetTexture(int id, std::shared_ptr<Texture> texture) { Put(id, ShaderValue::Tex(std::move(texture))); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetTexture(Shader::PropertyId(name), std::move(texture));
  }
  Mat4 GetMatrix(int id) const;
  Mat4 GetMatrix(std::string_view name) const { return GetMatrix(Shader::PropertyId(name)); }
  void SetMatrix(int id, const Mat4& value) { Put(id, ShaderValue::Mat(value)); }
  void SetMatrix(std::string_view name, const Mat4& value) { SetMatrix(Shader::PropertyId(name), value); }

  // "_Color" and "_MainTex".
  Color GetColor() const { return GetColor(ColorId()); }
  void SetColor(Color value) { SetColor(ColorId(), value); }
  std::shared_ptr<Texture> MainTexture() const { return GetTexture(MainTexId()); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MainTexId(), std::move(texture)); }

  void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.contains(keyword); }
  const std::set<std::string, std::less<>>& EnabledKeywords() const noexcept { return keywords_; }

  int PassCount() const { return shader_ ? shader_->PassCount() : 0; }
  // The shader's queue unless set; -1 goes back to the shader's.
  int RenderQueue() const;
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

 private:
  static int ColorId();
  static int MainTexId();
  // The stored value, else the declared default; null for undeclared properties.
  const ShaderValue* Value(int id) const;
  void Put(int id, ShaderValue value);
  void WarnUndeclared(int id) const;

  std::shared_ptr<Shader> shader_;
  std::vector<std::pair<int, ShaderValue>> values_;
  std::set<std::string, std::less<>> keywords_;
  mutable std::set<int> warned_;
  int renderQueue_ = -1;
};

}  // namespace engine
