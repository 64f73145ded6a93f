#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/scene/TreeCopy.h"

namespace engine {

class Component;
class Shader;

// Scene data of components that hold a shader outside their registered fields. Every field but
// `shaderField` is written as usual; `shaderField`, when present, names a defined shader
// ("Hidden/BlitCopy"), found in the registry as the file is read; null sets none. A value that
// is not a name, or names no defined shader, refuses the file, as an unresolved reference does.
// Registered before main.
//
// `slot` gives the component's shader field, or null for a component of another type.
using ShaderSlot = std::function<std::shared_ptr<Shader>*(Component& component)>;
bool RegisterShaderFieldReader(std::string_view typeName, std::string_view shaderField, ShaderSlot slot);

// The same for components of `typeName` (a T) whose shader is `Member`; a copy of such a
// component (a template's instance) holds the same shader.
template <class T, std::shared_ptr<Shader> T::*Member>
bool RegisterShaderFieldReader(std::string_view typeName, std::string_view shaderField) {
  const bool read = RegisterShaderFieldReader(typeName, shaderField, [](Component& component) -> std::shared_ptr<Shader>* {
    auto* holder = dynamic_cast<T*>(&component);
    return holder != nullptr ? &(holder->*Member) : nullptr;
  });
  const bool copied = TreeCopy::RegisterExtraCopy(typeName, [](const Component& source, Component& target, const RefRemap&) {
    static_cast<T&>(target).*Member = static_cast<const T&>(source).*Member;
  });
  return read && copied;
}

}  // namespace engine
