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
#include "engine/reflect/JsonWriter.h"

namespace engine {

namespace {

// Reading needs no member order, and the ordered map's insert searches linearly per member
// (quadratic for a 1,000-member record); fields are visited in declaration order instead.
using JsonInput = nlohmann::json;

// A temporary value of a field's type (saved properties are read and written through one).
struct Temp {
  const ValueType& type;
  void* value;
  explicit Temp(const ValueType& t) : type(t), value(t.create()) {}
  ~Temp() { type.dispose(value); }
  Temp(const Temp&) = delete;
  Temp& operator=(const Temp&) = delete;
};

// ---- reading ----------------------------------------------------------------------------------

struct ReadContext {
  std::string_view rootType;
};

void Warn(const ReadContext& ctx, const std::string& path, const ValueType& type) {
  Log::Warning("Json: field \"" + path + "\" of " + std::string(ctx.rootType) + " expects " + std::string(type.Name()) +
               "; kept its value");
}

bool ReadFloat(const JsonInput& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (!std::isfinite(d)) return false;
  out = static_cast<float>(d);
  return true;
}

// Reads named float members into `slots` (all or nothing); missing members keep their value.
bool ReadFloats(const JsonInput& j, std::initializer_list<std::pair<const char*, float*>> slots) {
  if (!j.is_object()) return false;
  std::vector<std::pair<float*, float>> values;
  for (const auto& [key, slot] : slots) {
    auto it = j.find(key);
    if (it == j.end()) continue;
    float f = 0;
    if (!ReadFloat(*it, f)) return false;
    values.emplace_back(slot, f);
  }
  for (auto& [slot, f] : values) *slot = f;
  return true;
}

void ReadRecord(const TypeInfo& type, const JsonInput& j, void* record, const std::string& prefix, const ReadContext& ctx);

// False: the value does not fit the type (the caller warns); nothing was changed then.
bool ReadValue(const ValueType& t, const JsonInput& j, void* p, const std::string& path, const ReadContext& ctx) {
  switch (t.kind) {
    case ValueKind::Bool:
      if (!j.is_boolean()) return false;
      *static_cast<bool*>(p) = j.get<bool>();
      return true;
    case ValueKind::Int: {
      if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int32_t>::max())) return false;
        *static_cast<int*>(p) = static_cast<int>(u);
        return true;
      }
      if (!j.is_number_integer()) return false;
      const int64_t v = j.get<int64_t>();
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
      *static_cast<int*>(p) = static_cast<int>(v);
      return true;
    }
    case ValueKind::UInt32:
      if (!j.is_number_integer()) return false;
      if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > std::numeric_limits<uint32_t>::max()) return false;
      } else if (j.get<int64_t>() < 0 || j.get<int64_t>() > int64_t(std::numeric_limits<uint32_t>::max())) {
        return false;
      }
      *static_cast<uint32_t*>(p) = static_cast<uint32_t>(j.get<uint64_t>());
      return true;
    case ValueKind::Int64:
      if (!j.is_number_integer()) return false;
      if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) return false;
      *static_cast<int64_t*>(p) = j.get<int64_t>();
      return true;
    case ValueKind::Float: return ReadFloat(j, *static_cast<float*>(p));
    case ValueKind::Double:
      if (!j.is_number()) return false;
      *static_cast<double*>(p) = j.get<double>();
      return true;
    case ValueKind::String:
      if (!j.is_string()) return false;
      *static_cast<std::string*>(p) = j.get<std::string>();
      return true;
    case ValueKind::Vec2: {
      auto& v = *static_cast<Vec2*>(p);
      return ReadFloats(j, {{"x", &v.x}, {"y", &v.y}});
    }
    case ValueKind::Vec3: {
      auto& v = *static_cast<Vec3*>(p);
      return ReadFloats(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}});
    }
    case ValueKind::Vec4: {
      auto& v = *static_cast<Vec4*>(p);
      return ReadFloats(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}});
    }
    case ValueKind::Quat: {
      auto& v = *static_cast<Quat*>(p);
      return ReadFloats(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}});
    }
    case ValueKind::Color: {
      auto& v = *static_cast<Color*>(p);
      return ReadFloats(j, {{"r", &v.r}, {"g", &v.g}, {"b", &v.b}, {"a", &v.a}});
    }
    case ValueKind::Rect: {
      auto& v = *static_cast<Rect*>(p);
      return ReadFloats(j, {{"x", &v.x}, {"y", &v.y}, {"width", &v.width}, {"height", &v.height}});
    }
    case ValueKind::Curve: {
      if (!j.is_object()) return false;
      auto keysIt = j.find("keys");
      if (keysIt == j.end()) return true;
      if (!keysIt->is_array()) return false;
      std::vector<CurveKey> keys;
      for (const JsonInput& k : *keysIt) {
        CurveKey key;
        if (!ReadFloats(k, {{"time", &key.time}, {"value", &key.value}, {"inTangent", &key.inTangent},
                            {"outTangent", &key.outTangent}})) {
          return false;
        }
        keys.push_back(key);
      }
      static_cast<Curve*>(p)->SetKeys(std::move(keys));
      return true;
    }
    case ValueKind::Enum:
      if (!j.is_number_integer()) return false;
      if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) return false;
      t.writeEnum(p, j.get<int64_t>());
      return true;
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef:
    case ValueKind::AssetRef: return true;  // not representable: ignored
    case ValueKind::List:
    case ValueKind::Array: {
      if (!j.is_array()) return false;
      if (t.kind == ValueKind::Array && j.size() != t.fixedCount) return false;
      // Into a fresh list, so that a bad element leaves the field as it was.
      void* temp = t.create();
      bool ok = t.resize(temp, j.size());
      for (std::size_t i = 0; ok && i < j.size(); ++i) {
        const std::string elementPath = path + "[" + std::to_string(i) + "]";
        void* element = t.at(temp, i);
        if (t.element->kind == ValueKind::Record && t.element->Record() != nullptr) {
          if (!j[i].is_object()) ok = false;
          else ReadRecord(*t.element->Record(), j[i], element, elementPath + ".", ctx);
        } else {
          ok = ReadValue(*t.element, j[i], element, elementPath, ctx);
        }
      }
      if (ok) t.copy(p, temp);
      t.dispose(temp);
      return ok;
    }
    case ValueKind::Record: {
      const TypeInfo* record = t.Record();
      if (record == nullptr) return true;
      if (!j.is_object()) return false;
      ReadRecord(*record, j, p, path + ".", ctx);
      return true;
    }
  }
  return false;
}

void ReadRecord(const TypeInfo& type, const JsonInput& j, void* record, const std::string& prefix, const ReadContext& ctx) {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = &type; t != nullptr; t = t->Base()) chain.push_back(t);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    void* self = type.Upcast(record, **it);
    for (const Field& f : (*it)->Fields()) {
      if (!f.IsStored()) continue;
      auto member = j.find(f.Name());
      if (member == j.end()) continue;
      const std::string path = prefix + std::string(f.Name());
      if (!f.IsProperty()) {
        if (!ReadValue(f.Type(), *member, f.Address(self), path, ctx)) Warn(ctx, path, f.Type());
        continue;
      }
      // A saved property: members the text leaves out keep the getter's values.
      Temp temp(f.Type());
      f.ReadInto(self, temp.value);
      if (ReadValue(f.Type(), *member, temp.value, path, ctx)) {
        f.WriteFrom(self, temp.value);
      } else {
        Warn(ctx, path, f.Type());
      }
    }
  }
}

}  // namespace

std::string Json::Write(const Instance& record, bool pretty) {
  if (!record) {
    Log::Error("Json.Write: the record's type is not registered");
    return {};
  }
  return JsonWriter::Write(*record.Type(), record.Pointer(), pretty);
}

JsonReadResult Json::Read(std::string_view text, const Instance& record) {
  if (!record) return {JsonError::Unregistered, "the record's type is not registered"};
  JsonInput j;
  try {
    j = JsonInput::parse(text.begin(), text.end());
  } catch (const JsonInput::parse_error& e) {
    return {JsonError::Malformed, std::string("malformed JSON: ") + e.what()};
  }
  return ReadDocument(j, record);
}

JsonReadResult Json::ReadDocument(const nlohmann::json& j, const Instance& record) {
  if (!record) return {JsonError::Unregistered, "the record's type is not registered"};
  if (!j.is_object()) return {JsonError::NotAnObject, "the JSON text is not an object"};
  ReadRecord(*record.Type(), j, record.Pointer(), "", ReadContext{record.Type()->Name()});
  return {};
}

}  // namespace engine
