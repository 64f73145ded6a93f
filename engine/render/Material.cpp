/*
 * Stores a material's property values as a flat list of id and value pairs. Reads and writes both
 * look the id up in the current shader first: a write keeps only declared ids of an accepted kind,
 * and a read falls back from the stored value to the declared default. The typed getters then
 * check the kind and return a default-constructed value on a mismatch.
 */
#include "engine/render/Material.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
  if (!shader_) {
    Log::Error("Material: created without a shader; it declares no properties");
  } else {
    name = shader_->name;
  }
}

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader) {
  return std::make_shared<Material>(std::move(shader));
}

// The list of names already warned about is not copied, so the copy reports them again under its
// own name. Copying a material without a shader logs the constructor's error once more.
std::shared_ptr<Material> Material::Copy(const Material& source, std::string newName) {
  auto copy = std::make_shared<Material>(source.shader_);
  copy->name = std::move(newName);
  copy->values_ = source.values_;
  copy->keywords_ = source.keywords_;
  copy->renderQueue_ = source.renderQueue_;
  return copy;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
  shader_ = std::move(shader);
  // Must follow the swap, because HasProperty asks the current shader. A null shader declares
  // nothing, so every value is dropped.
  std::erase_if(values_, [this](const auto& entry) { return !HasProperty(entry.first); });
}

bool Material::HasProperty(int id) const { return shader_ && shader_->HasProperty(id); }

// The pointer aims into values_ or into the shader's declaration, so use it before the next Put or
// SetShader.
const ShaderValue* Material::Value(int id) const {
  const ShaderProperty* declared = shader_ ? shader_->FindProperty(id) : nullptr;
  if (declared == nullptr) {
    WarnUndeclared(id);
    return nullptr;
  }
  for (const auto& [key, value] : values_) {
    if (key == id) return &value;
  }
  return &declared->defaultValue;
}

void Material::Put(int id, ShaderValue value) {
  const ShaderProperty* declared = shader_ ? shader_->FindProperty(id) : nullptr;
  if (declared == nullptr) {
    WarnUndeclared(id);
    return;
  }
  if (!declared->defaultValue.Accepts(value.type)) {
    Log::Warning(Format("Material '{0}': property '{1}' does not take that kind of value", name,
                        Shader::PropertyName(id)));
    return;
  }
  // The getters test the type, so the stored value takes the declared one and not that of the
  // setter used.
  value.type = declared->type;
  for (auto& [key, stored] : values_) {
    if (key == id) {
      stored = std::move(value);
      return;
    }
  }
  values_.emplace_back(id, std::move(value));
}

void Material::WarnUndeclared(int id) const {
  // insert gives false for an id already in the set. warned_ is mutable so that const getters can
  // record here.
  if (!warned_.insert(id).second) return;
  Log::Warning(Format("Material '{0}' has no property '{1}'; the value reads 0", name, Shader::PropertyName(id)));
}

float Material::GetFloat(int id) const {
  const ShaderValue* v = Value(id);
  return v != nullptr && v->IsNumber() ? v->number : 0.0f;
}

Vec4 Material::GetVector(int id) const {
  const ShaderValue* v = Value(id);
  return v != nullptr && v->IsVector() ? v->vector : Vec4();
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
  const ShaderValue* v = Value(id);
  return v != nullptr && v->type == ShaderPropertyType::Texture ? v->texture : nullptr;
}

Mat4 Material::GetMatrix(int id) const {
  const ShaderValue* v = Value(id);
  return v != nullptr && v->type == ShaderPropertyType::Matrix ? v->matrix : Mat4();
}

void Material::DisableKeyword(std::string_view keyword) {
  if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}

int Material::RenderQueue() const {
  // Any negative number counts as unset, while 0 is a real queue. Without a shader the answer is
  // 2000.
  if (renderQueue_ >= 0) return renderQueue_;
  return shader_ ? shader_->RenderQueue() : 2000;
}

int Material::ColorId() {
  static const int id = Shader::PropertyId("_Color");
  return id;
}

int Material::MainTexId() {
  static const int id = Shader::PropertyId("_MainTex");
  return id;
}

}  // namespace engine
