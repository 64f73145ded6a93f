/*
 * Reads and writes the fields of PlayerData by name at run time. A name goes through FindField,
 * which asks the type registry, and then a value-type check before the value is touched. The typed
 * getters, setters and counters work on PlayerData::instance(), whichever object they are called
 * on; on a failed lookup a getter returns a fallback and a writer leaves the record unchanged.
 * Generic access takes two steps: FindVariable yields a checked field, which ReadVariable or
 * WriteVariable then applies to the object it is called on.
 */
#include "persistence/PlayerData.h"

#include <cstdint>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Field.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

// Only the record's own instance fields answer to a name; statics never do.
const engine::Field* FindField(std::string_view name) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Of<PlayerData>();
  // An unregistered record type looks the same to callers as an unknown name: both give null.
  if (type == nullptr || name.empty()) return nullptr;
  const engine::Field* field = type->FindOwnField(name);
  if (field == nullptr || field->IsStatic()) return nullptr;
  return field;
}

template <class V>
const engine::Field* FindTyped(std::string_view name) {
  const engine::Field* field = FindField(name);
  // Types are compared by the address of their descriptor, so a match needs the exact type. Asking
  // for an int field as float fails just like a missing name, with no conversion.
  if (field == nullptr || &field->Type() != &engine::ValueTypeOf<V>()) return nullptr;
  return field;
}

template <class V>
V Read(const engine::Field& field) {
  return *field.Get<V>(&PlayerData::instance());
}

// V is deduced from the value passed in, so the argument's type decides which fields can match.
template <class V>
bool Write(std::string_view name, const V& value) {
  const engine::Field* field = FindTyped<V>(name);
  if (field == nullptr) return false;
  field->Set<V>(&PlayerData::instance(), value);
  return true;
}

void LogMissingField(std::string_view name) {
  engine::Log::Info("PlayerData: Could not find field named " + std::string(name) +
                    ", check variable name exists and FSM variable string is correct.");
}

// Two's-complement wrap: stored counters may run past the int range without undefined behaviour.
int WrappingAdd(int value, int amount) {
  // Unsigned addition wraps by definition: 2147483647 + 1 gives -2147483648. An amount of -1
  // becomes 4294967295, and adding that takes one away.
  return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(amount));
}

// Type names as the generic access logs them: the simple name, without the declaring type
// ("BossStatue.Completion" reads "Completion").
std::string SimpleTypeName(std::string_view name) {
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    // Dots inside angle brackets belong to type arguments and do not move the start:
    // "Outer.List<A.B>" reads "List<A.B>".
    if (name[i] == '.' && depth == 0) start = i + 1;
  }
  return std::string(name.substr(start));
}

}  // namespace

bool PlayerData::GetBool(std::string_view boolName) {
  // An empty name is answered quietly; an unknown one is logged as information, while the other
  // getters log theirs as errors.
  if (boolName.empty()) return false;
  if (const engine::Field* field = FindTyped<bool>(boolName)) return Read<bool>(*field);
  engine::Log::Info("PlayerData: Could not find bool named " + std::string(boolName) + " in PlayerData");
  return false;
}

int PlayerData::GetInt(std::string_view intName) {
  if (intName.empty()) {
    engine::Log::Error("PlayerData: Int with an EMPTY name requested.");
    // The fallback is an ordinary int, so a caller cannot tell it from a field that really holds
    // -9999 except through the log.
    return -9999;
  }
  if (const engine::Field* field = FindTyped<int>(intName)) return Read<int>(*field);
  engine::Log::Error("PlayerData: Could not find int named " + std::string(intName) + " in PlayerData");
  return -9999;
}

float PlayerData::GetFloat(std::string_view floatName) {
  if (floatName.empty()) {
    engine::Log::Error("PlayerData: Float with an EMPTY name requested.");
    return -9999.0f;
  }
  if (const engine::Field* field = FindTyped<float>(floatName)) return Read<float>(*field);
  engine::Log::Error("PlayerData: Could not find float named " + std::string(floatName) + " in PlayerData");
  return -9999.0f;
}

std::string PlayerData::GetString(std::string_view stringName) {
  if (stringName.empty()) {
    engine::Log::Error("PlayerData: String with an EMPTY name requested.");
    // The fallback is a single space, so testing the result for emptiness does not detect a failed
    // lookup.
    return " ";
  }
  if (const engine::Field* field = FindTyped<std::string>(stringName)) return Read<std::string>(*field);
  engine::Log::Error("PlayerData: Could not find string named " + std::string(stringName) + " in PlayerData");
  return " ";
}

engine::Vec3 PlayerData::GetVector3(std::string_view vectorName) {
  // There is no separate branch for an empty name: FindField rejects it, and it is logged as not
  // found.
  if (const engine::Field* field = FindTyped<engine::Vec3>(vectorName)) return Read<engine::Vec3>(*field);
  engine::Log::Error("PlayerData: Could not find Vector3 named " + std::string(vectorName) + " in PlayerData");
  return engine::Vec3{};
}

void PlayerData::SetBool(std::string_view boolName, bool value) {
  if (!Write(boolName, value)) LogMissingField(boolName);
}

void PlayerData::SetInt(std::string_view intName, int value) {
  if (!Write(intName, value)) LogMissingField(intName);
}

void PlayerData::SetFloat(std::string_view floatName, float value) {
  if (!Write(floatName, value)) LogMissingField(floatName);
}

void PlayerData::SetString(std::string_view stringName, const std::string& value) {
  if (!Write(stringName, value)) LogMissingField(stringName);
}

void PlayerData::SetVector3(std::string_view vectorName, engine::Vec3 value) {
  if (!Write(vectorName, value)) LogMissingField(vectorName);
}

void PlayerData::IncrementInt(std::string_view intName) {
  const engine::Field* field = FindTyped<int>(intName);
  if (field == nullptr) {
    LogMissingField(intName);
    return;
  }
  // Read and store are two separate steps on the shared record, with the sum wrapping at the int
  // limits.
  field->Set<int>(&instance(), WrappingAdd(Read<int>(*field), 1));
}

void PlayerData::DecrementInt(std::string_view intName) {
  // A missing name is silent here, unlike the other writers.
  const engine::Field* field = FindTyped<int>(intName);
  if (field == nullptr) return;
  field->Set<int>(&instance(), WrappingAdd(Read<int>(*field), -1));
}

void PlayerData::IntAdd(std::string_view intName, int amount) {
  const engine::Field* field = FindTyped<int>(intName);
  if (field == nullptr) {
    LogMissingField(intName);
    return;
  }
  field->Set<int>(&instance(), WrappingAdd(Read<int>(*field), amount));
}

// Uses FindField rather than FindTyped so that a missing name and a wrong type get different
// messages. Both return null, so the caller must test the result before reading or writing.
const engine::Field* PlayerData::FindVariable(std::string_view name, const engine::ValueType& type) const {
  const engine::Field* field = FindField(name);
  if (field == nullptr) {
    engine::Log::Error(engine::Format("PlayerData field: {0} does not exist!", name));
    return nullptr;
  }
  if (&field->Type() != &type) {
    const std::string fieldType = SimpleTypeName(field->TypeName());
    const std::string wanted = SimpleTypeName(type.Name());
    engine::Log::Error(engine::Format("PlayerData field: {0}, type {1} does not match type: {2}", name, fieldType, wanted));
    return nullptr;
  }
  return field;
}

// Nothing is checked here: `out` must point to storage of the field's own value type, which is
// what a match in FindVariable establishes.
void PlayerData::ReadVariable(const engine::Field& field, void* out) const { field.ReadInto(this, out); }

void PlayerData::WriteVariable(const engine::Field& field, const void* in) { field.WriteFrom(this, in); }
