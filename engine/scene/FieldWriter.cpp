/*
 * Writes JSON values into the fields of a live component through its registered type. A converter
 * handles the values and passes references to a helper, which resolves them to null, an object of
 * the same file, an asset or a template. The field type's writeRef then decides whether the target
 * fits, and a refusal becomes the error text. Failures return false with `why` set, and WriteAll
 * also names the field.
 */
#include "engine/scene/FieldWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Instance.h"
#include "engine/reflect/JsonConverter.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueType.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/TextData.h"

namespace engine {

namespace {

using OrderedJson = nlohmann::ordered_json;

// Built by appends: "\"" + std::string(s) draws a false -Wrestrict from g++ 12 in Release.
std::string Quote(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

// The offending value as the file has it, cut short so one line stays readable.
std::string Shown(const OrderedJson& j) {
  // The replace handler matters: by default dump throws on invalid UTF-8, and this runs while an
  // error is being reported.
  std::string s = j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
  // Text of 61 characters or more becomes 57 plus "...", so the result never exceeds 60.
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

// `at` names a value below the field ("stats.hp", "items[2]"); empty for the field itself.
std::string Where(const std::string& at) { return at.empty() ? "" : Quote(at) + " "; }

using Converter = JsonConverter<OrderedJson>;

// References between objects of one file, and to assets and templates through the store.
class References {
 public:
  explicit References(const FieldWriter::FindPath& findPath) : findPath_(findPath) {}

  // The first component on `o` that the reference type accepts.
  static bool FirstFitting(const ValueType& t, SceneObject& o, void* p) {
    for (const auto& c : o.Components()) {
      // writeRef is both the test and the write: the first component it accepts is already stored
      // when this returns.
      if (t.writeRef(p, c.get())) return true;
    }
    return false;
  }

  // Picks the form of the reference by its key, then resolves it and stores the result in `p`.
  bool Reference(const ValueType& t, const OrderedJson& j, void* p, const std::string& where, std::string& why) {
    const std::string expects = Where(where) + "expects " + JsonTypeText(t);
    auto fail = [&](const std::string& what) {
      why = Where(where) + what;
      return false;
    };
    if (j.is_null()) {
      // Null clears the reference whatever its target type.
      t.writeRef(p, nullptr);
      return true;
    }
    const bool isRef = j.is_object() && j.contains("ref");
    const bool isAsset = j.is_object() && j.contains("asset");
    const bool isTemplate = j.is_object() && j.contains("template");
    // Exactly one form is allowed: {} or a plain text adds up to 0, and "ref" beside "asset" to 2,
    // and both are refused.
    if (int(isRef) + int(isAsset) + int(isTemplate) != 1) {
      why = expects + " (null, {\"ref\"}, {\"asset\"} or {\"template\"}), got " + Shown(j);
      return false;
    }
    if (isRef) return ObjectReference(t, j, p, where, why);

    const char* key = isAsset ? "asset" : "template";
    // No other key may stand beside "asset" or "template". The type is tested before get, which
    // throws on a value that is not text.
    if (j.size() != 1 || !j[key].is_string() || j[key].get<std::string>().empty()) {
      return fail(std::string("{\"") + key + "\": \"path\"} takes one non-empty path");
    }
    const std::string path = j[key].get<std::string>();
    // AssetStore::Get dereferences the store, so this test has to come first.
    if (!AssetStore::Running()) return fail("no asset store is running to load " + Quote(path));
    std::string error;
    if (isTemplate) {
      // May nest: references in that template's own fields can load further templates, and a cycle
      // comes back here as an error.
      SceneObject* root = AssetStore::Get().LoadTemplate(path, error);
      if (root == nullptr) return fail(error);
      // A component field takes a component of the template's root; components on child objects
      // are not searched.
      if (t.kind == ValueKind::ComponentRef) {
        if (FirstFitting(t, *root, p)) return true;
        return fail("template " + Quote(path) + " has no " + JsonTypeText(t) + " component on its root");
      }
      if (t.writeRef(p, root)) return true;
      why = expects + ", got template " + Quote(path);
      return false;
    }
    if (t.kind != ValueKind::AssetRef) {
      why = expects + ", got asset " + Quote(path);
      return false;
    }
    // TextData goes straight to LoadText, without the "assets/" and ".json" fallback of LoadTyped,
    // and shares the plain text entry for that path.
    engine::Object* asset = *t.targetType == typeid(TextData)
                                ? static_cast<engine::Object*>(AssetStore::Get().LoadText(path, error))
                                : AssetStore::Get().LoadTyped(path, std::type_index(*t.targetType), error);
    if (asset == nullptr) return fail(error);
    if (t.writeRef(p, asset)) return true;
    why = expects + ", got asset " + Quote(path);
    return false;
  }

  // Resolves {"ref"} to the object or, with "component" and "index", to one of its components.
  // Every key is checked before the lookup, so an unknown key is refused rather than ignored.
  bool ObjectReference(const ValueType& t, const OrderedJson& j, void* p, const std::string& where, std::string& why) {
    const std::string expects = Where(where) + "expects " + JsonTypeText(t);
    auto fail = [&](const std::string& what) {
      why = Where(where) + what;
      return false;
    };
    // Checked here too: the loader's form check sees only top-level values.
    for (const auto& [key, part] : j.items()) {
      if (key == "ref" && part.is_string() && !part.get<std::string>().empty()) continue;
      if (key == "component" && part.is_string() && !part.get<std::string>().empty()) continue;
      // Accepts 0 to 1048575; a fraction such as 1.0 is not an integer here and is refused.
      if (key == "index" && part.is_number_integer() && part.get<int64_t>() >= 0 && part.get<int64_t>() < 1 << 20) {
        continue;
      }
      return fail("a reference has \"ref\" (object path), optional \"component\" (text) and \"index\" (whole number from 0)");
    }
    // The index counts components of the named type, so without a type there is nothing to count.
    if (j.contains("index") && !j.contains("component")) return fail("\"index\" needs \"component\"");
    const std::string path = j["ref"].get<std::string>();
    // An empty findPath function is treated like a path that finds nothing.
    SceneObject* target = findPath_ ? findPath_(path) : nullptr;
    if (target == nullptr) return fail("reference " + Quote(path) + " finds no object in this file");

    if (!j.contains("component")) {
      if (t.kind == ValueKind::ComponentRef) {
        if (FirstFitting(t, *target, p)) return true;
        return fail("object " + Quote(path) + " has no " + JsonTypeText(t) + " component");
      }
      if (t.writeRef(p, target)) return true;
      why = expects + ", got object " + Quote(path);
      return false;
    }

    const std::string typeName = j["component"].get<std::string>();
    const int64_t index = j.contains("index") ? j["index"].get<int64_t>() : 0;
    // Gives a misspelt type name its own message, apart from a known type that the object lacks.
    if (TypeRegistry::Instance().Find(typeName) == nullptr) return fail("unknown component type " + Quote(typeName));
    int64_t seen = 0;
    for (const auto& c : target->Components()) {
      const TypeInfo* type = TypeRegistry::Instance().OfObject(*c);
      if (type == nullptr || !type->IsA(typeName)) continue;
      // Only components of the named type, derived types included, are counted. If those at
      // positions 0 and 2 match and the index is 1, position 0 raises `seen` from 0 to 1 and
      // position 2 is taken.
      if (seen++ != index) continue;
      if (t.writeRef(p, c.get())) return true;
      // The indexed component is the only candidate; when the field refuses it, no other is tried.
      why = expects + ", got a " + std::string(type->Name()) + " component of " + Quote(path);
      return false;
    }
    return fail("object " + Quote(path) + " has no " + Quote(typeName) + " component at index " + std::to_string(index));
  }

  // Refers to the caller's function, so a References object must not outlive the call that passed
  // it.
  const FieldWriter::FindPath& findPath_;
};

}  // namespace

bool FieldWriter::Write(Component& component, const std::string& field, const OrderedJson& value, const FindPath& findPath,
                        std::string& why) const {
  std::string failed;
  // Runs a single field as a list of one. The failed name is dropped since the caller already
  // knows it.
  return WriteAll(component, FieldList{{field, value}}, findPath, failed, why);
}

bool FieldWriter::WriteAll(Component& component, const FieldList& fields, const FindPath& findPath,
                           std::string& failedField, std::string& why) const {
  // Comes before the type lookup, so a component of an unregistered type passes as long as it sets
  // no fields.
  if (fields.empty()) return true;
  const Instance instance = Instance::OfObject(component);
  if (!instance) {
    // The fault lies with the whole component, but the first field is named so that the caller has
    // one to report.
    failedField = fields.front().first;
    why = "the component's type is not registered";
    return false;
  }
  Converter::Members members;
  members.reserve(fields.size());
  // Members point at the values in `fields` rather than copying them, so the list must stay
  // unchanged until SetMembers returns.
  for (const auto& [name, value] : fields) members.emplace_back(name, &value);
  References references(findPath);
  Converter::Hooks hooks;
  // Captures the local `references`, which is declared before the converter and so outlives it.
  hooks.reference = [&references](const ValueType& t, const OrderedJson& j, void* p, const std::string& at, std::string& why) {
    return references.Reference(t, j, p, at, why);
  };
  const Converter converter(Converter::Rules::Data, std::move(hooks));
  return converter.SetMembers(*instance.Type(), instance.Pointer(), members, "", failedField, why);
}

}  // namespace engine
