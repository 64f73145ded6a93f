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
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueType.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/TextData.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The offending value as the file has it, cut short so one line stays readable.
std::string Shown(const Json& j) {
  std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

// `at` names a value below the field ("stats.hp", "items[2]"); empty for the field itself.
std::string Where(const std::string& at) { return at.empty() ? "" : Quote(at) + " "; }

// Disposes a temporary value of a ValueType.
struct Temp {
  const ValueType& type;
  void* value;
  explicit Temp(const ValueType& t) : type(t), value(t.create()) {}
  ~Temp() { type.dispose(value); }
  Temp(const Temp&) = delete;
  Temp& operator=(const Temp&) = delete;
};

bool FiniteFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  const float f = static_cast<float>(d);
  if (!std::isfinite(d) || !std::isfinite(f)) return false;
  out = f;
  return true;
}

// Fills float members from [a, b, ...] (at least `minArray` items) or {"a": .., "b": ..} (any
// subset, no other keys); all or nothing, and members left out keep their values.
bool Floats(const Json& j, std::initializer_list<std::pair<const char*, float*>> slots, std::size_t minArray) {
  std::vector<std::pair<float*, float>> values;
  if (j.is_array()) {
    if (minArray == 0 || j.size() < minArray || j.size() > slots.size()) return false;
    auto slot = slots.begin();
    for (const Json& n : j) {
      float f = 0;
      if (!FiniteFloat(n, f)) return false;
      values.emplace_back(slot->second, f);
      ++slot;
    }
  } else if (j.is_object()) {
    for (const auto& [key, n] : j.items()) {
      auto slot = std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return key == s.first; });
      float f = 0;
      if (slot == slots.end() || !FiniteFloat(n, f)) return false;
      values.emplace_back(slot->second, f);
    }
  } else {
    return false;
  }
  for (auto& [slot, f] : values) *slot = f;
  return true;
}

// The registry's type name text, composed here for lists and arrays: ValueType::Name() takes
// its lock again for the element and would deadlock.
std::string TypeText(const ValueType& t) {
  if (t.kind == ValueKind::List) return "List<" + TypeText(*t.element) + ">";
  if (t.kind == ValueKind::Array) return TypeText(*t.element) + "[]";
  return std::string(t.Name());
}

bool IsInt32(const Json& j) {
  if (j.is_number_unsigned()) return j.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
  if (!j.is_number_integer()) return false;
  const int64_t v = j.get<int64_t>();
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// A whole number within [low, high] (for the 64-bit kinds).
bool IsInRange(const Json& j, int64_t low, uint64_t high) {
  if (j.is_number_unsigned()) return j.get<uint64_t>() <= high;
  if (!j.is_number_integer()) return false;
  const int64_t v = j.get<int64_t>();
  return v >= low && (v < 0 || uint64_t(v) <= high);
}

int BaseCount(const TypeInfo* type) {
  int n = 0;
  for (const TypeInfo* t = type->Base(); t != nullptr; t = t->Base()) ++n;
  return n;
}

class Converter {
 public:
  explicit Converter(const FieldWriter::FindPath& findPath) : findPath_(findPath) {}

  // Sets members of a registered type (a component or a nested record) in declaration order.
  // `prefix` is the path of the record below the top-level field ("" for a component).
  bool Members(const TypeInfo& type, void* object, const std::vector<std::pair<std::string, const Json*>>& members,
               const std::string& prefix, std::string& failedName, std::string& why) {
    struct Entry {
      const Field* field;
      void* self;
      const Json* value;
      std::string name;
      int baseCount;
    };
    std::vector<Entry> entries;
    entries.reserve(members.size());
    for (const auto& [name, value] : members) {
      const TypeInfo* owner = nullptr;
      const Field* f = type.FindField(name, &owner);
      const std::string path = prefix.empty() ? name : prefix + "." + name;
      auto fail = [&](const std::string& what) {
        failedName = name;
        why = prefix.empty() ? what : Quote(path) + " " + what + " of " + std::string(type.Name());
        return false;
      };
      if (f == nullptr) return fail(prefix.empty() ? "unknown field" : "is not a field");
      if (f->IsStatic()) return fail(prefix.empty() ? "a static field is not set from scene files" : "is a static field");
      // Every writable property may be set from a file (saved or not: unsaved ones are how a
      // file reaches values that copies take another way); plain unsaved fields stay unsaved.
      if (!f->IsWritable()) return fail(prefix.empty() ? "the property is read-only" : "is a read-only property");
      if (!f->IsProperty() && !f->IsSerialised()) {
        return fail(prefix.empty() ? "the field is not serialised" : "is not a serialised field");
      }
      entries.push_back({f, type.Upcast(object, *owner), value, path, BaseCount(owner)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (a.baseCount != b.baseCount) return a.baseCount < b.baseCount;
      return a.field->Index() < b.field->Index();
    });
    for (const Entry& e : entries) {
      failedName = std::string(e.field->Name());
      if (void* p = e.field->Address(e.self)) {
        if (!Value(e.field->Type(), *e.value, p, e.name, prefix.empty(), why)) return false;
        continue;
      }
      // A property: convert into a copy of its current value, then hand that to the setter.
      Temp temp(e.field->Type());
      e.field->ReadInto(e.self, temp.value);
      if (!Value(e.field->Type(), *e.value, temp.value, e.name, prefix.empty(), why)) return false;
      if (!e.field->WriteFrom(e.self, temp.value)) {
        why = Where(prefix.empty() ? "" : e.name) + "the property refused the value";
        return false;
      }
    }
    return true;
  }

  // Converts `j` into `p`, a value of `t`. `at` is the value's path from the top-level field
  // ("speed", "stats.hp", "items[2]"); `top` says it is that field itself.
  bool Value(const ValueType& t, const Json& j, void* p, const std::string& at, bool top, std::string& why) {
    // The top-level field is already named by the loader's message.
    const std::string where = top ? std::string() : at;
    auto expect = [&]() {
      why = Where(where) + "expects " + TypeText(t) + ", got " + Shown(j);
      return false;
    };
    switch (t.kind) {
      case ValueKind::Bool:
        if (!j.is_boolean()) return expect();
        *static_cast<bool*>(p) = j.get<bool>();
        return true;
      case ValueKind::Int:
        if (!IsInt32(j)) return expect();
        *static_cast<int*>(p) = static_cast<int>(j.get<int64_t>());
        return true;
      case ValueKind::UInt32:
        if (!IsInRange(j, 0, std::numeric_limits<uint32_t>::max())) return expect();
        *static_cast<uint32_t*>(p) = static_cast<uint32_t>(j.get<uint64_t>());
        return true;
      case ValueKind::Int64:
        if (!IsInRange(j, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max())) return expect();
        *static_cast<int64_t*>(p) = j.get<int64_t>();
        return true;
      case ValueKind::Float:
        if (!FiniteFloat(j, *static_cast<float*>(p))) return expect();
        return true;
      case ValueKind::Double:
        if (!j.is_number() || !std::isfinite(j.get<double>())) return expect();
        *static_cast<double*>(p) = j.get<double>();
        return true;
      case ValueKind::String:
        if (!j.is_string()) return expect();
        *static_cast<std::string*>(p) = j.get<std::string>();
        return true;
      case ValueKind::Vec2: {
        auto& v = *static_cast<Vec2*>(p);
        return Floats(j, {{"x", &v.x}, {"y", &v.y}}, 2) || expect();
      }
      case ValueKind::Vec3: {
        auto& v = *static_cast<Vec3*>(p);
        return Floats(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}}, 2) || expect();
      }
      case ValueKind::Vec4: {
        auto& v = *static_cast<Vec4*>(p);
        return Floats(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}}, 4) || expect();
      }
      case ValueKind::Quat: {
        auto& v = *static_cast<Quat*>(p);
        return Floats(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}}, 4) || expect();
      }
      case ValueKind::Color: {
        auto& v = *static_cast<Color*>(p);
        return (j.is_object() && Floats(j, {{"r", &v.r}, {"g", &v.g}, {"b", &v.b}, {"a", &v.a}}, 0)) || expect();
      }
      case ValueKind::Rect: {
        auto& v = *static_cast<Rect*>(p);
        return (j.is_object() && Floats(j, {{"x", &v.x}, {"y", &v.y}, {"width", &v.width}, {"height", &v.height}}, 0)) ||
               expect();
      }
      case ValueKind::Curve: return CurveValue(j, *static_cast<Curve*>(p)) || expect();
      case ValueKind::Enum:
        // Any whole number, named or not (flag sets name no single member).
        if (!IsInt32(j)) return expect();
        t.writeEnum(p, j.get<int64_t>());
        return true;
      case ValueKind::ObjectRef:
      case ValueKind::ComponentRef:
      case ValueKind::AssetRef: return Reference(t, j, p, where, why);
      case ValueKind::List:
      case ValueKind::Array: {
        if (!j.is_array()) return expect();
        if (t.kind == ValueKind::Array && j.size() != t.fixedCount) {
          why = Where(where) + "expects " + TypeText(t) + " of " + std::to_string(t.fixedCount) +
                " elements, got " + std::to_string(j.size());
          return false;
        }
        // A list becomes exactly the file's list, its elements fresh (constructor values where
        // a record element leaves members out).
        if (t.kind == ValueKind::List) t.resize(p, 0);
        t.resize(p, j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
          if (!Value(*t.element, j[i], t.at(p, i), at + "[" + std::to_string(i) + "]", false, why)) return false;
        }
        return true;
      }
      case ValueKind::Record: {
        const TypeInfo* record = t.Record();
        if (record == nullptr) {
          why = Where(where) + "the type " + TypeText(t) + " is not registered";
          return false;
        }
        if (!j.is_object()) return expect();
        std::vector<std::pair<std::string, const Json*>> members;
        for (const auto& [key, v] : j.items()) members.emplace_back(key, &v);
        std::string failed;
        return Members(*record, p, members, at, failed, why);
      }
    }
    return expect();
  }

 private:
  static bool CurveValue(const Json& j, Curve& out) {
    if (!j.is_object()) return false;
    for (const auto& [key, v] : j.items()) {
      if (key != "keys") return false;
      (void)v;
    }
    auto it = j.find("keys");
    if (it == j.end()) return true;
    if (!it->is_array()) return false;
    std::vector<CurveKey> keys;
    for (const Json& k : *it) {
      CurveKey key;
      if (!k.is_object() || !Floats(k, {{"time", &key.time}, {"value", &key.value}, {"inTangent", &key.inTangent},
                                        {"outTangent", &key.outTangent}},
                                    0)) {
        return false;
      }
      keys.push_back(key);
    }
    out.SetKeys(std::move(keys));
    return true;
  }

  // The first component on `o` that the reference type accepts.
  static bool FirstFitting(const ValueType& t, SceneObject& o, void* p) {
    for (const auto& c : o.Components()) {
      if (t.writeRef(p, c.get())) return true;
    }
    return false;
  }

  bool Reference(const ValueType& t, const Json& j, void* p, const std::string& where, std::string& why) {
    const std::string expects = Where(where) + "expects " + TypeText(t);
    auto fail = [&](const std::string& what) {
      why = Where(where) + what;
      return false;
    };
    if (j.is_null()) {
      t.writeRef(p, nullptr);
      return true;
    }
    const bool isRef = j.is_object() && j.contains("ref");
    const bool isAsset = j.is_object() && j.contains("asset");
    const bool isTemplate = j.is_object() && j.contains("template");
    if (int(isRef) + int(isAsset) + int(isTemplate) != 1) {
      why = expects + " (null, {\"ref\"}, {\"asset\"} or {\"template\"}), got " + Shown(j);
      return false;
    }
    if (isRef) return ObjectReference(t, j, p, where, why);

    const char* key = isAsset ? "asset" : "template";
    if (j.size() != 1 || !j[key].is_string() || j[key].get<std::string>().empty()) {
      return fail(std::string("{\"") + key + "\": \"path\"} takes one non-empty path");
    }
    const std::string path = j[key].get<std::string>();
    if (!AssetStore::Running()) return fail("no asset store is running to load " + Quote(path));
    std::string error;
    if (isTemplate) {
      SceneObject* root = AssetStore::Get().LoadTemplate(path, error);
      if (root == nullptr) return fail(error);
      if (t.kind == ValueKind::ComponentRef) {
        if (FirstFitting(t, *root, p)) return true;
        return fail("template " + Quote(path) + " has no " + TypeText(t) + " component on its root");
      }
      if (t.writeRef(p, root)) return true;
      why = expects + ", got template " + Quote(path);
      return false;
    }
    if (t.kind != ValueKind::AssetRef) {
      why = expects + ", got asset " + Quote(path);
      return false;
    }
    engine::Object* asset = *t.targetType == typeid(TextData)
                                ? static_cast<engine::Object*>(AssetStore::Get().LoadText(path, error))
                                : AssetStore::Get().LoadTyped(path, std::type_index(*t.targetType), error);
    if (asset == nullptr) return fail(error);
    if (t.writeRef(p, asset)) return true;
    why = expects + ", got asset " + Quote(path);
    return false;
  }

  bool ObjectReference(const ValueType& t, const Json& j, void* p, const std::string& where, std::string& why) {
    const std::string expects = Where(where) + "expects " + TypeText(t);
    auto fail = [&](const std::string& what) {
      why = Where(where) + what;
      return false;
    };
    // Checked here too: the loader's form check sees only top-level values.
    for (const auto& [key, part] : j.items()) {
      if (key == "ref" && part.is_string() && !part.get<std::string>().empty()) continue;
      if (key == "component" && part.is_string() && !part.get<std::string>().empty()) continue;
      if (key == "index" && part.is_number_integer() && part.get<int64_t>() >= 0 && part.get<int64_t>() < 1 << 20) {
        continue;
      }
      return fail("a reference has \"ref\" (object path), optional \"component\" (text) and \"index\" (whole number from 0)");
    }
    if (j.contains("index") && !j.contains("component")) return fail("\"index\" needs \"component\"");
    const std::string path = j["ref"].get<std::string>();
    SceneObject* target = findPath_ ? findPath_(path) : nullptr;
    if (target == nullptr) return fail("reference " + Quote(path) + " finds no object in this file");

    if (!j.contains("component")) {
      if (t.kind == ValueKind::ComponentRef) {
        if (FirstFitting(t, *target, p)) return true;
        return fail("object " + Quote(path) + " has no " + TypeText(t) + " component");
      }
      if (t.writeRef(p, target)) return true;
      why = expects + ", got object " + Quote(path);
      return false;
    }

    const std::string typeName = j["component"].get<std::string>();
    const int64_t index = j.contains("index") ? j["index"].get<int64_t>() : 0;
    if (TypeRegistry::Instance().Find(typeName) == nullptr) return fail("unknown component type " + Quote(typeName));
    int64_t seen = 0;
    for (const auto& c : target->Components()) {
      const TypeInfo* type = TypeRegistry::Instance().OfObject(*c);
      if (type == nullptr || !type->IsA(typeName)) continue;
      if (seen++ != index) continue;
      if (t.writeRef(p, c.get())) return true;
      why = expects + ", got a " + std::string(type->Name()) + " component of " + Quote(path);
      return false;
    }
    return fail("object " + Quote(path) + " has no " + Quote(typeName) + " component at index " + std::to_string(index));
  }

  const FieldWriter::FindPath& findPath_;
};

}  // namespace

bool FieldWriter::Write(Component& component, const std::string& field, const Json& value, const FindPath& findPath,
                        std::string& why) const {
  std::string failed;
  return WriteAll(component, FieldList{{field, value}}, findPath, failed, why);
}

bool FieldWriter::WriteAll(Component& component, const FieldList& fields, const FindPath& findPath,
                           std::string& failedField, std::string& why) const {
  if (fields.empty()) return true;
  const Instance instance = Instance::OfObject(component);
  if (!instance) {
    failedField = fields.front().first;
    why = "the component's type is not registered";
    return false;
  }
  std::vector<std::pair<std::string, const Json*>> members;
  members.reserve(fields.size());
  for (const auto& [name, value] : fields) members.emplace_back(name, &value);
  Converter converter(findPath);
  return converter.Members(*instance.Type(), instance.Pointer(), members, "", failedField, why);
}

}  // namespace engine
