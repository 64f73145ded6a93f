/*
 * Builds an object from a JSON text asset that names its own concrete type, so that an asset can
 * be asked for by an abstract base. RegisterLoader gives the asset store a loader that finds the
 * base's type information and passes it to Read, which parses the text, resolves the named type,
 * creates the object and fills its fields. Every failure returns null and puts a message with the
 * asset's name in `error`.
 */
#include "ui/localisation/DerivedAsset.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/Json.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Assets.h"

void DerivedAsset::RegisterLoader(std::type_index base) {
  engine::Assets::RegisterLoader(base, [base](const engine::TextData& source, std::string& error) {
    // Looked up at each load and not at registration, which may run during static initialisation,
    // before the base type is registered.
    const engine::TypeInfo* baseType = engine::TypeRegistry::Instance().Find(base);
    if (baseType == nullptr) {
      error = "Asset \"" + source.name + "\": its base type is not registered";
      return std::unique_ptr<engine::Object>();
    }
    return Read(source, *baseType, error);
  });
}

std::unique_ptr<engine::Object> DerivedAsset::Read(const engine::TextData& source, const engine::TypeInfo& base,
                                                   std::string& error) {
  const nlohmann::json document = nlohmann::json::parse(source.Text(), nullptr, false);
  // With exceptions turned off, a syntax error yields a discarded value, which is no object
  // either, so this one test covers both cases.
  if (!document.is_object()) {
    error = "Asset \"" + source.name + "\" is not a JSON object";
    return nullptr;
  }
  const auto named = document.find("type");
  if (named == document.end() || !named->is_string()) {
    error = "Asset \"" + source.name + "\" names no \"type\" deriving from " + std::string(base.Name());
    return nullptr;
  }
  const std::string typeName = named->get<std::string>();
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(typeName);
  if (type == nullptr || !type->IsA(base) || !type->IsObjectType() || !type->CanCreate()) {
    error = "Asset \"" + source.name + "\": \"" + typeName + "\" is no type deriving from " + std::string(base.Name()) +
            " that can be made";
    return nullptr;
  }
  engine::InstancePtr value = type->Create();
  engine::Object* object = value ? type->ToObject(value.get()) : nullptr;
  if (object == nullptr) {
    error = "Asset \"" + source.name + "\": \"" + typeName + "\" cannot be made";
    return nullptr;
  }
  // Ownership passes from the reflection handle to the unique_ptr; without the release both would
  // own the object.
  value.release();
  std::unique_ptr<engine::Object> made(object);
  const engine::JsonReadResult read = engine::Json::Read(source.Text(), engine::Instance::OfObject(*made));
  if (!read) {
    error = "Asset \"" + source.name + "\" is not a " + typeName + " record: " + read.message;
    return nullptr;
  }
  return made;
}
