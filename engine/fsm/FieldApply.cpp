#include "engine/fsm/FieldApply.h"

#include <cmath>
#include <limits>
#include <optional>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Quat.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/core/Vec4.h"
#include "engine/fsm/AnyVar.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/ParamBase.h"
#include "engine/fsm/ParamKinds.h"
#include "engine/fsm/Variable.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueType.h"
#include "engine/scene/Assets.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;
using RefLookup = FieldApply::RefLookup;

std::optional<float> Number(const Json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return float(d);
}

// [a, b, ...] of exactly `n` numbers, or an object of the named members (missing ones 0).
bool Floats(const Json& v, int n, const char* const* names, float* out) {
  if (v.is_array()) {
    if (int(v.size()) != n) return false;
    for (int i = 0; i < n; ++i) {
      auto f = Number(v[size_t(i)]);
      if (!f) return false;
      out[i] = *f;
    }
    return true;
  }
  if (!v.is_object()) return false;
  for (const auto& [key, item] : v.items()) {
    int slot = -1;
    for (int i = 0; i < n; ++i) {
      if (key == names[i]) slot = i;
    }
    auto f = Number(item);
    if (slot < 0 || !f) return false;
    out[slot] = *f;
  }
  return true;
}

constexpr const char* Xyzw[] = {"x", "y", "z", "w"};
constexpr const char* Rgba[] = {"r", "g", "b", "a"};
constexpr const char* XywH[] = {"x", "y", "width", "height"};

bool ReadCurve(const Json& v, Curve& out) {
  if (!v.is_object() || !v.contains("keys") || !v["keys"].is_array() || v.size() != 1) return false;
  std::vector<CurveKey> keys;
  for (const Json& k : v["keys"]) {
    if (!k.is_object()) return false;
    CurveKey key;
    for (const auto& [name, item] : k.items()) {
      auto f = Number(item);
      if (!f) return false;
      if (name == "time") key.time = *f;
      else if (name == "value") key.value = *f;
      else if (name == "inTangent") key.inTangent = *f;
      else if (name == "outTangent") key.outTangent = *f;
      else return false;
    }
    keys.push_back(key);
  }
  out = Curve(std::move(keys));
  return true;
}

// The object a reference form names, for a field whose referenced type is `target`; `ok`
// false when the form is not a reference form at all.
engine::Object* Referenced(const Json& v, const ValueType& t, const RefLookup& refs, std::string& why, bool& ok) {
  ok = true;
  if (v.is_null()) return nullptr;
  if (v.is_object() && v.size() == 1 && v.contains("$ref") && v["$ref"].is_number_integer()) {
    engine::Object* o = refs ? refs(v["$ref"].get<int>()) : nullptr;
    if (o == nullptr) {
      why = "the reference does not resolve";
      ok = false;
      return nullptr;
    }
    // An object reference for a component field means its first component of the field's type.
    if (t.kind == ValueKind::ComponentRef) {
      if (auto* so = dynamic_cast<SceneObject*>(o)) {
        const TypeInfo* target = t.RefTarget();
        o = target != nullptr ? so->Get(target->Name()) : nullptr;
        if (o == nullptr) {
          why = "object \"" + so->name + "\" has no component of type " + std::string(t.Name());
          ok = false;
        }
      }
    }
    return o;
  }
  if (v.is_object() && v.size() == 1 && v.contains("asset") && v["asset"].is_string()) {
    engine::Object* o = Assets::LoadTyped(v["asset"].get<std::string>(), std::type_index(*t.targetType));
    if (o == nullptr) {
      why = "asset \"" + v["asset"].get<std::string>() + "\" cannot be loaded";
      ok = false;
    }
    return o;
  }
  if (v.is_object() && v.size() == 1 && v.contains("template") && v["template"].is_string()) {
    engine::Object* o = Assets::Template(v["template"].get<std::string>());
    if (o == nullptr) {
      why = "template \"" + v["template"].get<std::string>() + "\" cannot be loaded";
      ok = false;
    }
    return o;
  }
  why = "a reference is null, {\"ref\": path}, {\"asset\": path} or {\"template\": path}";
  ok = false;
  return nullptr;
}

bool ApplyForm(const ValueType& t, void* address, const Json& v, const RefLookup& refs, std::string& why);

bool ApplyRecord(const TypeInfo& record, void* object, const Json& v, const RefLookup& refs, std::string& why) {
  if (!v.is_object()) {
    why = "expects an object of the fields of " + std::string(record.Name());
    return false;
  }
  for (const auto& [key, item] : v.items()) {
    if (!FieldApply::Apply(record, object, key, item.dump(), refs, why)) {
      why = "field \"" + key + "\": " + why;
      return false;
    }
  }
  return true;
}

// A literal of type `t` into `address`.
bool WriteValue(const ValueType& t, void* address, const Json& v, const RefLookup& refs, std::string& why) {
  auto fail = [&](const char* expected) {
    why = std::string("expects ") + expected + " for " + std::string(t.Name()) + ", not " + v.dump();
    return false;
  };
  switch (t.kind) {
    case ValueKind::Bool:
      if (!v.is_boolean()) return fail("true or false");
      *static_cast<bool*>(address) = v.get<bool>();
      return true;
    case ValueKind::Int: {
      if (!v.is_number_integer()) return fail("a whole number");
      const int64_t n = v.get<int64_t>();
      if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return fail("a whole number in range");
      *static_cast<int*>(address) = int(n);
      return true;
    }
    case ValueKind::Float: {
      auto f = Number(v);
      if (!f) return fail("a finite number");
      *static_cast<float*>(address) = *f;
      return true;
    }
    case ValueKind::Double: {
      if (!v.is_number() || !std::isfinite(v.get<double>())) return fail("a finite number");
      *static_cast<double*>(address) = v.get<double>();
      return true;
    }
    case ValueKind::String:
      if (!v.is_string()) return fail("a text");
      *static_cast<std::string*>(address) = v.get<std::string>();
      return true;
    case ValueKind::Vec2: {
      float f[2] = {0, 0};
      if (!Floats(v, 2, Xyzw, f)) return fail("[x, y] or {\"x\", \"y\"}");
      *static_cast<Vec2*>(address) = Vec2(f[0], f[1]);
      return true;
    }
    case ValueKind::Vec3: {
      float f[3] = {0, 0, 0};
      if (!Floats(v, 3, Xyzw, f) && !(v.is_array() && v.size() == 2 && Floats(v, 2, Xyzw, f))) {
        return fail("[x, y, z] or {\"x\", \"y\", \"z\"}");
      }
      *static_cast<Vec3*>(address) = Vec3(f[0], f[1], f[2]);
      return true;
    }
    case ValueKind::Vec4: {
      float f[4] = {0, 0, 0, 0};
      if (!Floats(v, 4, Xyzw, f)) return fail("[x, y, z, w] or {\"x\", \"y\", \"z\", \"w\"}");
      *static_cast<Vec4*>(address) = Vec4(f[0], f[1], f[2], f[3]);
      return true;
    }
    case ValueKind::Quat: {
      float f[4] = {0, 0, 0, 1};
      if (!Floats(v, 4, Xyzw, f)) return fail("[x, y, z, w] or {\"x\", \"y\", \"z\", \"w\"}");
      *static_cast<Quat*>(address) = Quat(f[0], f[1], f[2], f[3]);
      return true;
    }
    case ValueKind::Color: {
      float f[4] = {0, 0, 0, 1};
      if (!Floats(v, 4, Rgba, f) && !(v.is_array() && v.size() == 3 && Floats(v, 3, Rgba, f))) {
        return fail("{\"r\", \"g\", \"b\", \"a\"} or [r, g, b(, a)]");
      }
      *static_cast<Color*>(address) = Color(f[0], f[1], f[2], f[3]);
      return true;
    }
    case ValueKind::Rect: {
      float f[4] = {0, 0, 0, 0};
      if (!Floats(v, 4, XywH, f)) return fail("{\"x\", \"y\", \"width\", \"height\"}");
      *static_cast<Rect*>(address) = Rect(f[0], f[1], f[2], f[3]);
      return true;
    }
    case ValueKind::Curve:
      if (!ReadCurve(v, *static_cast<Curve*>(address))) return fail("{\"keys\": [{\"time\", \"value\", ...}]}");
      return true;
    case ValueKind::Enum:
      if (!v.is_number_integer()) return fail("a whole number");
      t.writeEnum(address, v.get<int64_t>());
      return true;
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef:
    case ValueKind::AssetRef: {
      bool ok = true;
      engine::Object* o = Referenced(v, t, refs, why, ok);
      if (!ok) return false;
      if (!t.writeRef(address, o)) {
        why = "the referenced object is not a " + std::string(t.Name());
        return false;
      }
      return true;
    }
    case ValueKind::List:
    case ValueKind::Array: {
      if (!v.is_array()) return fail("an array");
      if (!t.resize(address, v.size())) return fail("an array of its fixed length");
      for (size_t i = 0; i < v.size(); ++i) {
        if (!ApplyForm(*t.element, t.at(address, i), v[i], refs, why)) {
          why = "item " + std::to_string(i) + ": " + why;
          return false;
        }
      }
      return true;
    }
    case ValueKind::Record: {
      const TypeInfo* record = t.Record();
      if (record == nullptr) {
        why = "type " + std::string(t.Name()) + " cannot be set from data";
        return false;
      }
      return ApplyRecord(*record, address, v, refs, why);
    }
  }
  why = "unsupported field type";
  return false;
}

bool ApplyParam(ParamBase& p, const Json& v, const RefLookup& refs, std::string& why) {
  if (v.is_object() && v.contains("var")) {
    if (v.size() != 1 || !v["var"].is_string() || v["var"].get<std::string>().empty()) {
      why = "{\"var\": name} takes one variable name";
      return false;
    }
    p.useVariable = true;
    p.name = v["var"].get<std::string>();
    p.MarkPresent();
    return true;
  }
  if (v.is_object() && v.contains("none")) {
    if (v.size() != 1 || v["none"] != true) {
      why = "{\"none\": true} takes nothing else";
      return false;
    }
    p.useVariable = true;
    p.name.clear();
    p.MarkPresent();
    return true;
  }
  if (p.IsArray()) {
    if (!v.is_array()) {
      why = "expects an array of values";
      return false;
    }
    p.ResizeItems(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      if (!ApplyParam(*p.Item(i), v[i], refs, why)) {
        why = "item " + std::to_string(i) + ": " + why;
        return false;
      }
    }
    p.useVariable = false;
    p.MarkPresent();
    return true;
  }
  if (auto* any = dynamic_cast<AnyVar*>(&p)) {
    // {"type": "float", "value": 1.5}
    if (!v.is_object() || !v.contains("type") || !v["type"].is_string()) {
      why = "expects {\"var\": name}, {\"none\": true} or {\"type\": variable type, \"value\": literal}";
      return false;
    }
    auto type = ParseVarType(v["type"].get<std::string>());
    if (!type || *type == VarType::Array || *type == VarType::Enum || *type == VarType::Curve) {
      why = "literal values of type \"" + v["type"].get<std::string>() + "\" are not supported";
      return false;
    }
    Variable temp("literal", *type);
    if (v.contains("value") && !FieldApply::SetVariable(temp, v["value"].dump(), refs, why)) return false;
    any->type = *type;
    any->value = temp.Get();
    any->useVariable = false;
    any->MarkPresent();
    return true;
  }
  const ValueType* stored = p.StoredType();
  if (stored == nullptr || !WriteValue(*stored, p.StoredAddress(), v, refs, why)) {
    if (why.empty()) why = "has no literal form";
    return false;
  }
  p.useVariable = false;
  p.name.clear();
  p.MarkPresent();
  return true;
}

bool ApplyForm(const ValueType& t, void* address, const Json& v, const RefLookup& refs, std::string& why) {
  if (t.kind == ValueKind::Record) {
    if (ParamBase* p = ParamKinds::View(*t.cppType, address)) return ApplyParam(*p, v, refs, why);
    if (*t.cppType == typeid(EventRef)) {
      if (v.is_null()) {
        static_cast<EventRef*>(address)->name.clear();
        return true;
      }
      if (!v.is_string()) {
        why = "an event is its name (a text) or null";
        return false;
      }
      static_cast<EventRef*>(address)->name = v.get<std::string>();
      return true;
    }
  }
  return WriteValue(t, address, v, refs, why);
}

}  // namespace

bool FieldApply::Apply(const TypeInfo& type, void* object, std::string_view field, std::string_view json,
                       const RefLookup& refs, std::string& why) {
  const TypeInfo* owner = nullptr;
  const Field* f = type.FindField(field, &owner);
  if (f == nullptr || f->IsStatic()) {
    why = "unknown field of " + std::string(type.Name());
    return false;
  }
  Json v;
  try {
    v = Json::parse(json.begin(), json.end());
  } catch (const Json::parse_error& e) {
    why = e.what();
    return false;
  }
  void* self = type.Upcast(object, *owner);
  if (void* address = f->Address(self)) return ApplyForm(f->Type(), address, v, refs, why);
  if (!f->IsWritable()) {
    why = "field \"" + std::string(field) + "\" is read-only";
    return false;
  }
  // A property: build the value apart, then hand it to the setter.
  const ValueType& t = f->Type();
  void* temp = t.create();
  f->ReadInto(self, temp);
  const bool ok = ApplyForm(t, temp, v, refs, why) && f->WriteFrom(self, temp);
  t.dispose(temp);
  return ok;
}

bool FieldApply::SetVariable(Variable& variable, std::string_view json, const RefLookup& refs, std::string& why) {
  Json v;
  try {
    v = Json::parse(json.begin(), json.end());
  } catch (const Json::parse_error& e) {
    why = e.what();
    return false;
  }
  auto take = [&]<class T>(T*, const Json& item, Variant& out) -> bool {
    T value{};
    if (!WriteValue(ValueTypeOf<T>(), &value, item, refs, why)) return false;
    out = Variant(value);
    return true;
  };
  auto literal = [&](VarType kind, const Json& item, Variant& out) -> bool {
    switch (kind) {
      case VarType::Float: {
        float f = 0;
        if (!WriteValue(ValueTypeOf<float>(), &f, item, refs, why)) return false;
        out = f;
        return true;
      }
      case VarType::Int: {
        int n = 0;
        if (!WriteValue(ValueTypeOf<int>(), &n, item, refs, why)) return false;
        out = n;
        return true;
      }
      case VarType::Bool: return take(static_cast<bool*>(nullptr), item, out);
      case VarType::String: return take(static_cast<std::string*>(nullptr), item, out);
      case VarType::Vec2: return take(static_cast<Vec2*>(nullptr), item, out);
      case VarType::Vec3: return take(static_cast<Vec3*>(nullptr), item, out);
      case VarType::Color: return take(static_cast<Color*>(nullptr), item, out);
      case VarType::Rect: return take(static_cast<Rect*>(nullptr), item, out);
      case VarType::Quat: return take(static_cast<Quat*>(nullptr), item, out);
      case VarType::Enum:
        if (!item.is_number_integer()) {
          why = "an enum value is a whole number";
          return false;
        }
        out = Variant::Enum(variable.EnumType(), item.get<int64_t>());
        return true;
      case VarType::GameObject: {
        Ref<SceneObject> ref;
        if (!WriteValue(ValueTypeOf<Ref<SceneObject>>(), &ref, item, refs, why)) return false;
        out = Variant(ref);
        return true;
      }
      case VarType::Material:
      case VarType::Texture:
      case VarType::Object: {
        Ref<engine::Object> ref;
        if (!WriteValue(ValueTypeOf<Ref<engine::Object>>(), &ref, item, refs, why)) return false;
        if (auto* c = dynamic_cast<Component*>(ref.Get())) out = Variant(Ref<Component>(c));
        else out = Variant::Asset(ref);
        return true;
      }
      case VarType::Array:
      case VarType::Curve: break;
    }
    why = "no literal of this kind";
    return false;
  };
  if (variable.Type() == VarType::Curve) {
    Curve c;
    if (!ReadCurve(v, c)) {
      why = "a curve is {\"keys\": [{\"time\", \"value\", \"inTangent\", \"outTangent\"}]}";
      return false;
    }
    return variable.SetCurve(c);
  }
  Variant value;
  if (variable.Type() == VarType::Array) {
    if (!v.is_array()) {
      why = "an array variable takes an array";
      return false;
    }
    std::vector<Variant> items;
    for (const Json& item : v) {
      Variant one;
      if (!literal(variable.ElementType(), item, one)) return false;
      items.push_back(std::move(one));
    }
    value = Variant::List(std::move(items));
  } else if (!literal(variable.Type(), v, value)) {
    return false;
  }
  if (!variable.Set(value)) {
    why = "the value does not fit a " + std::string(variable.TypeName()) + " variable";
    return false;
  }
  return true;
}

}  // namespace engine
