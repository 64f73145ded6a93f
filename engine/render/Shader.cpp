/*
 * Holds three process-wide tables: property ids by name, shaders by name, and the global values,
 * keywords and detail level. Definitions from JSON are checked entry by entry, turned into a
 * ShaderDefinition and passed to Define, the same way in that code-made shaders take. The Shader
 * constructor then resolves each property name to its id, and the globals are keyed by those same
 * ids. The tables are used without locking, so callers on several threads must take turns.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <map>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonText.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Two views of one table: byName gives the id of a name and names[id] gives the name back, so both
// must grow together.
struct PropertyIds {
  std::unordered_map<std::string, int> byName;
  std::vector<std::string> names{""};  // index 0 is never handed out
};

// Built on the first call, so code that asks for an id while statics are being initialised finds
// the table ready.
PropertyIds& Ids() {
  static PropertyIds ids;
  return ids;
}

// std::less<> lets the map be searched with a string_view without building a string.
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry() {
  static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
  return shaders;
}

struct Globals {
  std::unordered_map<int, ShaderValue> values;
  std::set<std::string, std::less<>> keywords;
  int maximumLod = -1;
};

Globals& TheGlobals() {
  static Globals globals;
  return globals;
}

// Null when the id was never set or the globals were reset; the getters turn that into zero, a
// null texture or the identity matrix.
const ShaderValue* Global(int id) {
  auto& values = TheGlobals().values;
  auto it = values.find(id);
  return it == values.end() ? nullptr : &it->second;
}

// The match is exact, case included: "float" is refused.
std::optional<ShaderPropertyType> ParseType(std::string_view text) {
  static const std::pair<const char*, ShaderPropertyType> names[] = {
      {"Float", ShaderPropertyType::Float},   {"Range", ShaderPropertyType::Range},
      {"Int", ShaderPropertyType::Int},       {"Vector", ShaderPropertyType::Vector},
      {"Color", ShaderPropertyType::Color},   {"Texture", ShaderPropertyType::Texture},
      {"Matrix", ShaderPropertyType::Matrix},
  };
  for (const auto& [name, type] : names) {
    if (text == name) return type;
  }
  return std::nullopt;
}

// A number a float holds: one beyond its range would not convert to anything.
bool IsFloat(const nlohmann::json& value) {
  // Compared as a double, before any conversion: 1e39 is a valid double but lies above the largest
  // float, about 3.4e38.
  return value.is_number() && std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
}

bool IsNumberList(const nlohmann::json& value) {
  if (!value.is_array() || value.size() > 4) return false;
  return std::all_of(value.begin(), value.end(), IsFloat);
}

// Reads a property's default from data; textures default to none, matrices to identity.
// False when the default is there but is neither a number nor, for vectors and colours, a list
// of up to four numbers, or when a number is beyond the range of a float.
bool ParseDefault(ShaderPropertyType type, const nlohmann::json* value, ShaderValue& out) {
  out.type = type;
  if (type == ShaderPropertyType::Matrix) out.matrix = Mat4::Identity();
  if (value == nullptr) return true;
  if (value->is_number()) {
    if (!IsFloat(*value)) return false;
    out.number = value->get<float>();
    return true;
  }
  // A missing default was accepted above, but an explicit JSON null ends here and is refused.
  if (!IsNumberList(*value) || (type != ShaderPropertyType::Vector && type != ShaderPropertyType::Color)) return false;
  // Parts left out keep these values: [1, 0.5] becomes (1, 0.5, 0, 1) for a colour and (1, 0.5, 0,
  // 0) for a vector.
  float parts[4] = {0, 0, 0, type == ShaderPropertyType::Color ? 1.0f : 0.0f};
  for (size_t i = 0; i < value->size(); ++i) parts[i] = (*value)[i].get<float>();
  out.vector = Vec4(parts[0], parts[1], parts[2], parts[3]);
  return true;
}

// A missing key succeeds and leaves out untouched, so the definition keeps its own default, such
// as one pass or queue 2000.
bool ReadWhole(const nlohmann::json& entry, const char* key, int& out, std::string& why) {
  auto it = entry.find(key);
  if (it == entry.end()) return true;
  // The unsigned test must come first: 18446744073709551615 read as int64_t would become -1 and
  // pass the range check. A number written 2.0 is a float to the parser and is refused too.
  if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT32_MAX)) ||
      it->get<int64_t>() < INT32_MIN || it->get<int64_t>() > INT32_MAX) {
    why = Format("has a \"{0}\" that is not a 32-bit whole number", key);
    return false;
  }
  out = int(it->get<int64_t>());
  return true;
}

// One entry of the definitions; none with `why` set when a field has the wrong type.
std::optional<ShaderDefinition> ReadDefinition(const nlohmann::json& entry, std::string& why) {
  ShaderDefinition def;
  // The caller must have checked that the name exists and is a string; LoadDefinitions does so
  // before calling.
  def.name = entry["name"].get<std::string>();
  if (auto it = entry.find("properties"); it != entry.end()) {
    if (!it->is_array()) {
      why = "has \"properties\" that are not a list";
      return std::nullopt;
    }
    for (const nlohmann::json& p : *it) {
      // Anything that is not an object, or lacks a text here, reads as an empty string, so the
      // single test below refuses every such case.
      const std::string propName = p.is_object() && p.contains("name") && p["name"].is_string()
                                       ? p["name"].get<std::string>() : std::string();
      const std::string typeName = p.is_object() && p.contains("type") && p["type"].is_string()
                                       ? p["type"].get<std::string>() : std::string();
      auto type = ParseType(typeName);
      if (propName.empty() || !type) {
        why = "has a property with a bad name or type";
        return std::nullopt;
      }
      ShaderProperty prop;
      prop.name = propName;
      prop.type = *type;
      auto value = p.find("default");
      if (!ParseDefault(*type, value == p.end() ? nullptr : &*value, prop.defaultValue)) {
        why = Format("has a property '{0}' whose default does not suit its type", propName);
        return std::nullopt;
      }
      def.properties.push_back(std::move(prop));
    }
  }
  if (auto it = entry.find("keywords"); it != entry.end()) {
    // All entries are checked before any is read, because get<std::string>() throws on a value
    // that is not a string.
    if (!it->is_array() || !std::all_of(it->begin(), it->end(), [](const nlohmann::json& k) { return k.is_string(); })) {
      why = "has \"keywords\" that are not a list of texts";
      return std::nullopt;
    }
    for (const nlohmann::json& k : *it) def.keywords.push_back(k.get<std::string>());
  }
  if (!ReadWhole(entry, "passCount", def.passCount, why)) return std::nullopt;
  if (!ReadWhole(entry, "renderQueue", def.renderQueue, why)) return std::nullopt;
  return def;
}

}  // namespace

// Ids are resolved here rather than in Define, so a shader constructed directly has them as well.
Shader::Shader(ShaderDefinition definition) : definition_(std::move(definition)) {
  name = definition_.name;
  for (ShaderProperty& p : definition_.properties) {
    p.id = PropertyId(p.name);
    // A default built without a type, as for a plain texture property, takes the type of its
    // property.
    p.defaultValue.type = p.type;
  }
}

std::shared_ptr<Shader> Shader::Define(ShaderDefinition definition) {
  if (definition.name.empty()) {
    Log::Error("Shader: a definition without a name was skipped");
    return nullptr;
  }
  // Zero or negative pass counts are raised to 1, so a registered shader has at least one pass.
  if (definition.passCount < 1) definition.passCount = 1;
  auto shader = std::make_shared<Shader>(std::move(definition));
  // The key comes from the shader, since the definition has been moved from by now.
  Registry()[shader->name] = shader;
  return shader;
}

int Shader::LoadDefinitions(std::string_view jsonText) {
  nlohmann::json root;
  if (std::string why; ParseJson(jsonText, root, why) != JsonTextError::None) {
    Log::Error("Shader definitions: the text is not JSON: " + why);
    return 0;
  }
  if (!root.is_array()) {
    Log::Error("Shader definitions: the text is not a JSON array");
    return 0;
  }
  int defined = 0;
  // A bad entry does not stop the ones after it, and good ones are registered as they are read.
  // Two valid entries of the same name both count, and the later one stays registered.
  for (const nlohmann::json& entry : root) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
      Log::Error("Shader definitions: an entry without a name was skipped");
      continue;
    }
    std::string why;
    std::optional<ShaderDefinition> def = ReadDefinition(entry, why);
    if (!def) {
      Log::Error(Format("Shader definitions: shader '{0}' {1}", entry["name"].get<std::string>(), why));
      continue;
    }
    if (Define(std::move(*def))) ++defined;
  }
  return defined;
}

bool Shader::Remove(std::string_view shaderName) {
  auto& shaders = Registry();
  auto it = shaders.find(shaderName);
  if (it == shaders.end()) return false;
  shaders.erase(it);
  return true;
}

std::shared_ptr<Shader> Shader::TryFind(std::string_view shaderName) {
  auto& shaders = Registry();
  auto it = shaders.find(shaderName);
  return it == shaders.end() ? nullptr : it->second;
}

std::shared_ptr<Shader> Shader::Find(std::string_view shaderName) {
  auto shader = TryFind(shaderName);
  if (!shader) Log::Warning(Format("Shader '{0}' not found", shaderName));
  return shader;
}

// Asking for an unknown name registers it, even through a getter that takes a name, so ids are
// used up by lookups too.
int Shader::PropertyId(std::string_view propertyName) {
  PropertyIds& ids = Ids();
  std::string key(propertyName);
  auto it = ids.byName.find(key);
  if (it != ids.byName.end()) return it->second;
  // The placeholder at index 0 makes the first id 1, the next 2, and so on; the id is also the
  // index of the name pushed below.
  const int id = int(ids.names.size());
  ids.names.push_back(key);
  ids.byName.emplace(std::move(key), id);
  return id;
}

// The view points into the id table, and a new name may move the strings there; copy it to keep it
// beyond the next PropertyId call.
std::string_view Shader::PropertyName(int id) {
  const PropertyIds& ids = Ids();
  if (id <= 0 || id >= int(ids.names.size())) return {};
  return ids.names[size_t(id)];
}

// The pointer is into this shader's definition and lives no longer than the shader. If a name is
// declared twice, the first declaration wins.
const ShaderProperty* Shader::FindProperty(int id) const {
  for (const ShaderProperty& p : definition_.properties) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

// Each setter replaces the whole ShaderValue, so an id holds one kind of value at a time.
void Shader::SetGlobalFloat(int id, float value) { TheGlobals().values[id] = ShaderValue::Float(value); }
float Shader::GetGlobalFloat(int id) {
  const ShaderValue* v = Global(id);
  return v != nullptr ? v->number : 0.0f;
}
void Shader::SetGlobalVector(int id, Vec4 value) { TheGlobals().values[id] = ShaderValue::Vector(value); }
Vec4 Shader::GetGlobalVector(int id) {
  const ShaderValue* v = Global(id);
  return v != nullptr ? v->vector : Vec4();
}
// The table shares ownership, keeping the texture alive until the id is set again or the globals
// are reset.
void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture> texture) {
  TheGlobals().values[id] = ShaderValue::Tex(std::move(texture));
}
std::shared_ptr<Texture> Shader::GetGlobalTexture(int id) {
  const ShaderValue* v = Global(id);
  return v != nullptr ? v->texture : nullptr;
}
void Shader::SetGlobalMatrix(int id, const Mat4& value) { TheGlobals().values[id] = ShaderValue::Mat(value); }
Mat4 Shader::GetGlobalMatrix(int id) {
  const ShaderValue* v = Global(id);
  return v != nullptr ? v->matrix : Mat4::Identity();
}

void Shader::EnableGlobalKeyword(std::string_view keyword) { TheGlobals().keywords.emplace(keyword); }
void Shader::DisableGlobalKeyword(std::string_view keyword) {
  auto& keywords = TheGlobals().keywords;
  // Turning off a keyword that is not on does nothing. Keywords are a set, not a count, so one
  // call undoes any number of enables.
  if (auto it = keywords.find(keyword); it != keywords.end()) keywords.erase(it);
}
bool Shader::IsGlobalKeywordEnabled(std::string_view keyword) { return TheGlobals().keywords.contains(keyword); }
int Shader::GlobalMaximumLod() { return TheGlobals().maximumLod; }
void Shader::SetGlobalMaximumLod(int level) { TheGlobals().maximumLod = level; }
// Clears values and keywords and puts the level back to -1. Property ids and registered shaders
// are left alone, so ids cached in statics stay valid.
void Shader::ResetGlobals() { TheGlobals() = Globals{}; }

}  // namespace engine
