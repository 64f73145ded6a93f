#include "engine/reflect/Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Curve.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonConverter.h"
#include "engine/reflect/JsonText.h"

namespace engine {

namespace {

using JsonValue = nlohmann::ordered_json;
using Members = JsonValue::object_t::Container;
// Reading needs no member order, and the ordered map's insert searches linearly per member
// (quadratic for a 1,000-member record); fields are visited in declaration order instead.
using JsonInput = nlohmann::json;

// The double whose shortest text is the float's shortest text, so the writer prints 0.1 for
// 0.1f instead of the float's exact binary value.
JsonValue FloatNumber(float f) {
  if (!std::isfinite(f)) return nullptr;
  char buffer[48];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
  double d = 0.0;
  std::from_chars(buffer, end, d);
  return d;
}

JsonValue DoubleNumber(double d) {
  if (!std::isfinite(d)) return nullptr;
  return d;
}

// Appends without the ordered map's duplicate search, which is linear per member.
void Append(JsonValue& object, std::string_view key, JsonValue value) {
  static_cast<Members&>(object.get_ref<JsonValue::object_t&>()).emplace_back(std::string(key), std::move(value));
}

// Vectors, quaternions, colours and rects: an object of named float members, in order.
JsonValue FloatMembers(std::initializer_list<std::pair<std::string_view, float>> members) {
  JsonValue o = JsonValue::object();
  for (const auto& [key, value] : members) Append(o, key, FloatNumber(value));
  return o;
}

JsonValue WriteRecord(const TypeInfo& type, const void* record);

JsonValue WriteValue(const ValueType& t, const void* p) {
  switch (t.kind) {
    case ValueKind::Bool: return *static_cast<const bool*>(p);
    case ValueKind::Int: return *static_cast<const int*>(p);
    case ValueKind::UInt32: return *static_cast<const uint32_t*>(p);
    case ValueKind::Int64: return *static_cast<const int64_t*>(p);
    case ValueKind::Float: return FloatNumber(*static_cast<const float*>(p));
    case ValueKind::Double: return DoubleNumber(*static_cast<const double*>(p));
    case ValueKind::String: return *static_cast<const std::string*>(p);
    case ValueKind::Vec2: {
      const auto& v = *static_cast<const Vec2*>(p);
      return FloatMembers({{"x", v.x}, {"y", v.y}});
    }
    case ValueKind::Vec3: {
      const auto& v = *static_cast<const Vec3*>(p);
      return FloatMembers({{"x", v.x}, {"y", v.y}, {"z", v.z}});
    }
    case ValueKind::Vec4: {
      const auto& v = *static_cast<const Vec4*>(p);
      return FloatMembers({{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
    }
    case ValueKind::Quat: {
      const auto& v = *static_cast<const Quat*>(p);
      return FloatMembers({{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
    }
    case ValueKind::Color: {
      const auto& v = *static_cast<const Color*>(p);
      return FloatMembers({{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}});
    }
    case ValueKind::Rect: {
      const auto& v = *static_cast<const Rect*>(p);
      return FloatMembers({{"x", v.x}, {"y", v.y}, {"width", v.width}, {"height", v.height}});
    }
    case ValueKind::Curve: {
      JsonValue keys = JsonValue::array();
      for (const CurveKey& k : static_cast<const Curve*>(p)->Keys()) {
        JsonValue o = JsonValue::object();
        Append(o, "time", FloatNumber(k.time));
        Append(o, "value", FloatNumber(k.value));
        Append(o, "inTangent", FloatNumber(k.inTangent));
        Append(o, "outTangent", FloatNumber(k.outTangent));
        keys.push_back(std::move(o));
      }
      JsonValue o = JsonValue::object();
      Append(o, "keys", std::move(keys));
      return o;
    }
    case ValueKind::Enum: return t.readEnum(p);
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef:
    case ValueKind::AssetRef: return nullptr;
    case ValueKind::List:
    case ValueKind::Array: {
      JsonValue a = JsonValue::array();
      const std::size_t n = t.count(p);
      for (std::size_t i = 0; i < n; ++i) a.push_back(WriteValue(*t.element, t.at(const_cast<void*>(p), i)));
      return a;
    }
    case ValueKind::Record:
      if (const TypeInfo* record = t.Record()) return WriteRecord(*record, p);
      return nullptr;
  }
  return nullptr;
}

// A temporary value of a field's type (saved properties are read and written through one).
struct Temp {
  const ValueType& type;
  void* value;
  explicit Temp(const ValueType& t) : type(t), value(t.create()) {}
  ~Temp() { type.dispose(value); }
  Temp(const Temp&) = delete;
  Temp& operator=(const Temp&) = delete;
};

JsonValue WriteRecord(const TypeInfo& type, const void* record) {
  JsonValue o = JsonValue::object();
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = &type; t != nullptr; t = t->Base()) chain.push_back(t);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const void* p = type.Upcast(const_cast<void*>(record), **it);
    for (const Field& f : (*it)->Fields()) {
      if (!f.IsStored()) continue;
      if (!f.IsProperty()) {
        Append(o, f.Name(), WriteValue(f.Type(), f.Address(p)));
        continue;
      }
      Temp temp(f.Type());
      f.ReadInto(p, temp.value);
      Append(o, f.Name(), WriteValue(f.Type(), temp.value));
    }
  }
  return o;
}

// ---- reading ----------------------------------------------------------------------------------

void ReadRecord(const TypeInfo& type, const JsonInput& j, void* record) {
  const std::string rootType(type.Name());
  JsonConverter<JsonInput>::Hooks hooks;
  hooks.kept = [&rootType](const std::string& path, const ValueType& t, const std::string&) {
    Log::Warning("Json: field \"" + path + "\" of " + rootType + " expects " + JsonTypeText(t) + "; kept its value");
  };
  const JsonConverter<JsonInput> converter(JsonConverter<JsonInput>::Rules::Record, std::move(hooks));
  std::string failed, why;
  (void)converter.SetMembers(type, record, JsonConverter<JsonInput>::MembersOf(j), "", failed, why);
}

}  // namespace

std::string Json::Write(const Instance& record, bool pretty) {
  if (!record) {
    Log::Error("Json.Write: the record's type is not registered");
    return {};
  }
  const JsonValue j = WriteRecord(*record.Type(), record.Pointer());
  return j.dump(pretty ? 4 : -1, ' ', false, JsonValue::error_handler_t::replace);
}

JsonReadResult Json::Read(std::string_view text, const Instance& record) {
  if (!record) return {JsonError::Unregistered, "the record's type is not registered"};
  JsonInput j;
  std::string error;
  switch (ParseJson(text, j, error)) {
    case JsonTextError::None: break;
    case JsonTextError::Malformed: return {JsonError::Malformed, "malformed JSON: " + error};
    case JsonTextError::TooDeep: return {JsonError::TooDeep, "JSON " + error};
  }
  if (!j.is_object()) return {JsonError::NotAnObject, "the JSON text is not an object"};
  ReadRecord(*record.Type(), j, record.Pointer());
  return {};
}

}  // namespace engine
