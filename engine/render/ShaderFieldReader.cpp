/*
 * Registers, per component type, a reader that fills a component from scene data and treats one
 * field, the shader, apart. The registered closure asks the slot for the component's shader
 * pointer, then passes it to ReadFieldsAndShader, which sends the other fields through FieldWriter
 * and looks the shader up by name. A step that fails returns false with its reason in `why`.
 */
#include "engine/render/ShaderFieldReader.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/render/Shader.h"
#include "engine/scene/ComponentReaders.h"
#include "engine/scene/FieldWriter.h"

namespace engine {

namespace {

bool ReadFieldsAndShader(Component& component, const FieldWriter::FieldList& fields,
                         const FieldWriter::FindPath& findPath, const std::string& shaderField,
                         std::shared_ptr<Shader>& shader, std::string& why) {
  FieldWriter::FieldList rest;
  const nlohmann::ordered_json* named = nullptr;
  // If the shader field is listed twice, the later entry wins. `named` points into `fields`, so it
  // stays valid for the whole call.
  for (const auto& field : fields) {
    if (field.first == shaderField) {
      named = &field.second;
    } else {
      rest.push_back(field);
    }
  }
  std::string failedField;
  if (!FieldWriter().WriteAll(component, rest, findPath, failedField, why)) {
    why = "field \"" + failedField + "\": " + why;
    return false;
  }
  // An absent field keeps the present shader, while null clears it. The other fields are already
  // written by now, even if the name is refused below.
  if (named == nullptr) return true;
  if (named->is_null()) {
    shader.reset();
    return true;
  }
  if (!named->is_string()) {
    why = "field \"" + shaderField + "\": a shader is named by a text";
    return false;
  }
  const std::string name = named->get<std::string>();
  std::shared_ptr<Shader> found = Shader::TryFind(name);
  if (!found) {
    why = "field \"" + shaderField + "\" names no shader: \"" + name + "\"";
    return false;
  }
  shader = std::move(found);
  return true;
}

}  // namespace

bool RegisterShaderFieldReader(std::string_view typeName, std::string_view shaderField, ShaderSlot slot) {
  // The closure owns string copies, since the views may not outlive this call.
  return ComponentReaders::Register(
      typeName, [type = std::string(typeName), field = std::string(shaderField), slot = std::move(slot)](
                    Component& component, const FieldWriter::FieldList& fields, const FieldWriter::FindPath& findPath,
                    std::string& why) {
        std::shared_ptr<Shader>* shader = slot(component);
        if (shader == nullptr) {
          why = "not a " + type;
          return false;
        }
        return ReadFieldsAndShader(component, fields, findPath, field, *shader, why);
      });
}

}  // namespace engine
