/*
 * Keeps shader values in a list searched by id and reads them back by type. No shader is
 * consulted, so an id of any kind is stored.
 */
#include "engine/render/PropertyBlock.h"

#include "engine/render/Texture.h"

namespace engine {

const ShaderValue* PropertyBlock::Find(int id) const {
  for (const auto& [key, value] : values_) {
    if (key == id) return &value;
  }
  return nullptr;
}

void PropertyBlock::Put(int id, ShaderValue value) {
  for (auto& [key, stored] : values_) {
    // Replacing in place keeps one entry per id, which Find relies on when it stops at the first
    // match. The new value may have another type.
    if (key == id) {
      stored = std::move(value);
      return;
    }
  }
  values_.emplace_back(id, std::move(value));
}

float PropertyBlock::GetFloat(int id) const {
  const ShaderValue* v = Find(id);
  // A value of another kind reads like an absent one.
  return v != nullptr && v->IsNumber() ? v->number : 0.0f;
}

Vec4 PropertyBlock::GetVector(int id) const {
  const ShaderValue* v = Find(id);
  return v != nullptr && v->IsVector() ? v->vector : Vec4();
}

std::shared_ptr<Texture> PropertyBlock::GetTexture(int id) const {
  const ShaderValue* v = Find(id);
  return v != nullptr && v->type == ShaderPropertyType::Texture ? v->texture : nullptr;
}

Mat4 PropertyBlock::GetMatrix(int id) const {
  const ShaderValue* v = Find(id);
  return v != nullptr && v->type == ShaderPropertyType::Matrix ? v->matrix : Mat4();
}

}  // namespace engine
