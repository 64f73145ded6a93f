#include "engine/reflect/JsonConverter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Quat.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/core/Vec4.h"
#include "engine/reflect/Field.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueType.h"

namespace engine {

namespace {

// Built by appends: "\"" + std::string(s) draws a false -Wrestrict from g++ 12 in Release.
std::string Quote(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

// `at` names a value below the field; empty for the field itself, which the caller names.
std::string Where(const std::string& at) { return at.empty() ? "" : Quote(at) + " "; }

// The offending value as the text has it, cut short so one line stays readable.
template <class Json>
std::string Shown(const Json& j) {
  std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

template <class Json>
bool FiniteFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.template get<double>();
  const float f = static_cast<float>(d);
  if (!std::isfinite(d) || !std::isfinite(f)) return false;
  out = f;
  return true;
}

// A whole number within [low, high].
template <class Json>
bool IsInRange(const Json& j, int64_t low, uint64_t high) {
  if (j.is_number_unsigned()) return j.template get<uint64_t>() <= high;
  if (!j.is_number_integer()) return false;
  const int64_t v = j.template get<int64_t>();
  return v >= low && (v < 0 || uint64_t(v) <= high);
}

template <class Json>
bool IsInt32(const Json& j) {
  return IsInRange(j, std::numeric_limits<int32_t>::min(), uint64_t(std::numeric_limits<int32_t>::max()));
}

// Fills float members from [a, b, ...] (`minArray` to all items; 0: no array form) or
// {"a": .., "b": ..} (any subset, no other keys); all or nothing, and members left out keep
// their values.
template <class Json>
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
    for (const auto& item : j.items()) {
      const std::string& key = item.key();
      auto slot = std::find_if(slots.begin(), slots.end(), [&key](const auto& s) { return key == s.first; });
      float f = 0;
      if (slot == slots.end() || !FiniteFloat(item.value(), f)) return false;
      values.emplace_back(slot->second, f);
    }
  } else {
    return false;
  }
  for (auto& [slot, f] : values) *slot = f;
  return true;
}

template <class Json>
bool CurveValue(const Json& j, Curve& out) {
  if (!j.is_object()) return false;
  for (const auto& item : j.items()) {
    if (item.key() != "keys") return false;
  }
  auto it = j.find("keys");
  if (it == j.end()) return true;
  if (!it->is_array()) return false;
  std::vector<CurveKey> keys;
  for (const Json& k : *it) {
    CurveKey key;
    if (!k.is_object() || !Floats(k,
                                  {{"time", &key.time},
                                   {"value", &key.value},
                                   {"inTangent", &key.inTangent},
                                   {"outTangent", &key.outTangent}},
                                  0)) {
      return false;
    }
    keys.push_back(key);
  }
  out.SetKeys(std::move(keys));
  return true;
}

int BaseCount(const TypeInfo* type) {
  int n = 0;
  for (const TypeInfo* t = type->Base(); t != nullptr; t = t->Base()) ++n;
  return n;
}

}  // namespace

// Composed here for lists and arrays: ValueType::Name() takes its lock again for the element
// and would deadlock.
std::string JsonTypeText(const ValueType& t) {
  if (t.kind == ValueKind::List) return "List<" + JsonTypeText(*t.element) + ">";
  if (t.kind == ValueKind::Array) return JsonTypeText(*t.element) + "[]";
  return std::string(t.Name());
}

template <class Json>
JsonConverter<Json>::JsonConverter(Rules rules, Hooks hooks) : rules_(rules), hooks_(std::move(hooks)) {}

template <class Json>
typename JsonConverter<Json>::Members JsonConverter<Json>::MembersOf(const Json& object) {
  Members members;
  if (!object.is_object()) return members;
  members.reserve(object.size());
  for (const auto& item : object.items()) members.emplace_back(item.key(), &item.value());
  return members;
}

template <class Json>
bool JsonConverter<Json>::SetMembers(const TypeInfo& type, void* object, const Members& members, std::string_view prefix,
                                     std::string& failedName, std::string& why) const {
  const bool data = rules_ == Rules::Data;
  const bool top = prefix.empty();
  // Paths are made only where a message or a nested value needs them: a record of a thousand
  // fields read without a fault makes none.
  auto pathOf = [&](std::string_view name) {
    return top ? std::string(name) : std::string(prefix) + "." + std::string(name);
  };
  struct Entry {
    uint64_t order;  // declaration order: base types first, then the field's index
    const Field* field;
    void* self;
    const Json* value;
    std::string_view name;
  };
  std::vector<Entry> entries;
  entries.reserve(members.size());
  auto entry = [&](const Field* f, const TypeInfo* owner, const Json* value, std::string_view name) {
    const uint64_t order = (uint64_t(BaseCount(owner)) << 32) | uint32_t(f->Index());
    entries.push_back({order, f, type.Upcast(object, *owner), value, name});
  };
  for (const auto& [name, value] : members) {
    const TypeInfo* owner = nullptr;
    const Field* f = type.FindField(name, &owner);
    if (!data) {
      // Records: only what a record stores is read.
      if (f != nullptr && f->IsStored()) entry(f, owner, value, name);
      continue;
    }
    const char* refused = nullptr;
    if (f == nullptr) refused = top ? "unknown field" : "is not a field";
    else if (f->IsStatic()) refused = top ? "a static field is not set from scene files" : "is a static field";
    // Every writable property may be set from data (saved or not: unsaved ones are how a file
    // reaches values that copies take another way); plain unsaved fields stay unsaved.
    else if (!f->IsWritable()) refused = top ? "the property is read-only" : "is a read-only property";
    else if (!f->IsProperty() && !f->IsSerialised()) refused = top ? "the field is not serialised" : "is not a serialised field";
    if (refused != nullptr) {
      failedName = std::string(name);
      why = top ? std::string(refused) : Quote(pathOf(name)) + " " + refused + " of " + std::string(type.Name());
      return false;
    }
    entry(f, owner, value, name);
  }
  const auto declared = [](const Entry& a, const Entry& b) { return a.order < b.order; };
  // Written records are in declaration order already.
  if (!std::is_sorted(entries.begin(), entries.end(), declared)) std::stable_sort(entries.begin(), entries.end(), declared);
  std::string nested;  // one buffer for the members' paths below the top
  for (const Entry& e : entries) {
    if (!top) {
      nested.assign(prefix);
      nested += '.';
      nested += e.name;
    }
    const std::string_view path = top ? e.name : std::string_view(nested);
    std::string reason;
    bool ok = true;
    if (void* p = e.field->Address(e.self)) {
      ok = Convert(e.field->Type(), *e.value, p, path, top, reason);
    } else {
      // A property: convert into a copy of its current value, then hand that to the setter.
      ValueTemp temp(e.field->Type());
      e.field->ReadInto(e.self, temp.value);
      ok = Convert(e.field->Type(), *e.value, temp.value, path, top, reason);
      if (ok && !e.field->WriteFrom(e.self, temp.value)) {
        reason = Where(top ? std::string() : nested) + "the property refused the value";
        ok = false;
      }
    }
    if (ok) continue;
    if (data) {
      failedName = std::string(e.field->Name());
      why = reason;
      return false;
    }
    if (hooks_.kept) hooks_.kept(std::string(path), e.field->Type(), reason);
  }
  return true;
}

template <class Json>
bool JsonConverter<Json>::Value(const ValueType& t, const Json& j, void* p, const std::string& at,
                                std::string& why) const {
  return Convert(t, j, p, at, at.empty(), why);
}

template <class Json>
bool JsonConverter<Json>::Convert(const ValueType& t, const Json& j, void* p, std::string_view path, bool top,
                                  std::string& why) const {
  // The path as text only where a message or a hook takes it: most values convert without one.
  const auto at = [&] { return top ? std::string() : std::string(path); };
  auto expect = [&]() {
    why = Where(at()) + "expects " + JsonTypeText(t) + ", got " + Shown(j);
    return false;
  };
  switch (t.kind) {
    case ValueKind::Bool:
      if (!j.is_boolean()) return expect();
      *static_cast<bool*>(p) = j.template get<bool>();
      return true;
    case ValueKind::Int:
      if (!IsInt32(j)) return expect();
      *static_cast<int*>(p) = static_cast<int>(j.template get<int64_t>());
      return true;
    case ValueKind::UInt32:
      if (!IsInRange(j, 0, std::numeric_limits<uint32_t>::max())) return expect();
      *static_cast<uint32_t*>(p) = static_cast<uint32_t>(j.template get<uint64_t>());
      return true;
    case ValueKind::Int64:
      if (!IsInRange(j, std::numeric_limits<int64_t>::min(), uint64_t(std::numeric_limits<int64_t>::max()))) {
        return expect();
      }
      *static_cast<int64_t*>(p) = j.template get<int64_t>();
      return true;
    case ValueKind::Float:
      if (!FiniteFloat(j, *static_cast<float*>(p))) return expect();
      return true;
    case ValueKind::Double:
      if (!j.is_number() || !std::isfinite(j.template get<double>())) return expect();
      *static_cast<double*>(p) = j.template get<double>();
      return true;
    case ValueKind::String:
      if (!j.is_string()) return expect();
      *static_cast<std::string*>(p) = j.template get<std::string>();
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
      return Floats(j, {{"r", &v.r}, {"g", &v.g}, {"b", &v.b}, {"a", &v.a}}, 3) || expect();
    }
    case ValueKind::Rect: {
      auto& v = *static_cast<Rect*>(p);
      return Floats(j, {{"x", &v.x}, {"y", &v.y}, {"width", &v.width}, {"height", &v.height}}, 4) || expect();
    }
    case ValueKind::Curve: return CurveValue(j, *static_cast<Curve*>(p)) || expect();
    case ValueKind::Enum:
      // Any whole number, named or not (flag sets name no single member).
      if (!IsInt32(j)) return expect();
      t.writeEnum(p, j.template get<int64_t>());
      return true;
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef:
    case ValueKind::AssetRef:
      if (!hooks_.reference) return true;
      return hooks_.reference(t, j, p, at(), why);
    case ValueKind::List:
    case ValueKind::Array: {
      if (!j.is_array()) return expect();
      if (t.kind == ValueKind::Array && j.size() != t.fixedCount) {
        why = Where(at()) + "expects " + JsonTypeText(t) + " of " + std::to_string(t.fixedCount) + " elements, got " +
              std::to_string(j.size());
        return false;
      }
      // Into a fresh value, elements fresh (constructor values where a record element leaves
      // members out), so that a bad element leaves the field as it was.
      ValueTemp temp(t);
      if (!t.resize(temp.value, j.size())) return expect();
      // One buffer for every element's path: a list of a thousand strings makes no thousand texts.
      std::string element(path);
      const std::size_t stem = element.size();
      for (std::size_t i = 0; i < j.size(); ++i) {
        element.resize(stem);
        element += '[';
        element += std::to_string(i);
        element += ']';
        if (!Convert(*t.element, j[i], t.at(temp.value, i), element, false, why)) return false;
      }
      t.copy(p, temp.value);
      return true;
    }
    case ValueKind::Record: {
      if (hooks_.special) {
        if (const std::optional<bool> done = hooks_.special(t, j, p, at(), why)) return *done;
      }
      const TypeInfo* record = t.Record();
      if (record == nullptr) {
        if (rules_ == Rules::Record) return true;  // nothing a record could hold
        why = Where(at()) + "the type " + JsonTypeText(t) + " is not registered";
        return false;
      }
      if (!j.is_object()) return expect();
      std::string failed;
      return SetMembers(*record, p, MembersOf(j), path, failed, why);
    }
  }
  return expect();
}

template class JsonConverter<nlohmann::json>;
template class JsonConverter<nlohmann::ordered_json>;

}  // namespace engine
