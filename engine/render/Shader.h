#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/ShaderValue.h"

namespace engine {

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  ShaderValue defaultValue;
  int id = 0;  // Shader::PropertyId(name), filled by Define
};

struct ShaderDefinition {
  std::string name;
  std::vector<ShaderProperty> properties;
  std::vector<std::string> keywords;
  int passCount = 1;
  int renderQueue = 2000;
};

// A shader as a description: its properties with types and defaults, its keywords and pass
// count. Shaders are defined in code (the built-in set) or from data, and shared by every
// material made from them. Property ids are process-wide and sequential from 1 in the order
// names are first asked for, so they stay stable for the run and may be cached in statics.
class Shader final : public Object {
 public:
  explicit Shader(ShaderDefinition definition);

  // Registers (or replaces) the shader of that name. Materials made from a replaced shader
  // keep the old one.
  static std::shared_ptr<Shader> Define(ShaderDefinition definition);
  // Definitions from data: a JSON array of {"name", "properties": [{"name", "type", "default"}],
  // "keywords": [...], "passCount", "renderQueue"}; types are "Float", "Range", "Int",
  // "Vector", "Color", "Texture", "Matrix". An entry with a field of the wrong type (a default
  // that is not a number or a list of up to four, a pass count that is not a whole number) is
  // logged with the reason and skipped. Returns how many shaders were defined.
  static int LoadDefinitions(std::string_view jsonText);
  // Null, with a warning, when no shader of that name is defined.
  static std::shared_ptr<Shader> Find(std::string_view name);
  // Without the warning: for callers that try a list of names.
  static std::shared_ptr<Shader> TryFind(std::string_view name);
  // Withdraws the shader of that name, as data that does not ship it would; materials made
  // from it keep it. False when none was defined. The built-in set returns at engine start.
  static bool Remove(std::string_view name);

  static int PropertyId(std::string_view name);
  // The name behind an id, or empty for an id never handed out.
  static std::string_view PropertyName(int id);

  const std::vector<ShaderProperty>& Properties() const noexcept { return definition_.properties; }
  // Null when the shader does not declare it.
  const ShaderProperty* FindProperty(int id) const;
  bool HasProperty(int id) const { return FindProperty(id) != nullptr; }
  const std::vector<std::string>& Keywords() const noexcept { return definition_.keywords; }
  int PassCount() const noexcept { return definition_.passCount; }
  int RenderQueue() const noexcept { return definition_.renderQueue; }

  // Globals: values every material falls back to, keywords on for every draw, and the
  // maximum detail level. Reset when the engine starts.
  static void SetGlobalFloat(int id, float value);
  static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyId(name), value); }
  static float GetGlobalFloat(int id);
  static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyId(name)); }
  static void SetGlobalVector(int id, Vec4 value);
  static void SetGlobalVector(std::string_view name, Vec4 value) { SetGlobalVector(PropertyId(name), value); }
  static Vec4 GetGlobalVector(int id);
  static Vec4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyId(name)); }
  static void SetGlobalColor(std::string_view name, Color value) { SetGlobalVector(name, value.ToVec4()); }
  static void SetGlobalTexture(int id, std::shared_ptr<Texture> texture);
  static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetGlobalTexture(PropertyId(name), std::move(texture));
  }
  static std::shared_ptr<Texture> GetGlobalTexture(int id);
  static std::shared_ptr<Texture> GetGlobalTexture(std::string_view name) { return GetGlobalTexture(PropertyId(name)); }
  static void SetGlobalMatrix(int id, const Mat4& value);
  static void SetGlobalMatrix(std::string_view name, const Mat4& value) { SetGlobalMatrix(PropertyId(name), value); }
  static Mat4 GetGlobalMatrix(int id);
  static Mat4 GetGlobalMatrix(std::string_view name) { return GetGlobalMatrix(PropertyId(name)); }
  static void EnableGlobalKeyword(std::string_view keyword);
  static void DisableGlobalKeyword(std::string_view keyword);
  static bool IsGlobalKeywordEnabled(std::string_view keyword);
  // Passes above this level are skipped; the default (-1) allows all.
  static int GlobalMaximumLod();
  static void SetGlobalMaximumLod(int level);
  static void ResetGlobals();

  // The shaders the engine's own users ask for by name; defined at start-up.
  static void DefineBuiltIns();

 private:
  ShaderDefinition definition_;
};

}  // namespace engine
