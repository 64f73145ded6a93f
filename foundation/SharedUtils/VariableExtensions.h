#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueTypeOf.h"
#include "engine/reflect/Variant.h"
#include "foundation/SharedUtils/FieldCache.h"
#include "foundation/SharedUtils/IIncludeVariableExtensions.h"

namespace Tolvane::SharedUtils {

// Reads and writes the registered fields and properties of an object by name, on the object's
// runtime type (which must be registered; an unregistered type has no members). Types are
// compared exactly (engine::ValueTypeOf<T>()). A wrong name or type reads as none (the default
// in the typed forms) and writes nothing, without a log line; a successful write calls
// OnUpdatedVariable. Main thread only.
class VariableExtensions final {
 public:
  VariableExtensions() = delete;

  // None also for member types without a Variant form: use the typed form for those.
  [[nodiscard]] static std::optional<engine::Variant> GetVariable(IIncludeVariableExtensions& obj,
                                                                  std::string_view fieldName,
                                                                  const engine::ValueType& type);
  template <class T>
  static T GetVariable(IIncludeVariableExtensions& obj, std::string_view fieldName) {
    const FieldCache::VariableCache& entry = Resolve(obj, fieldName);
    T value{};
    if (entry.IsCorrectType(&engine::ValueTypeOf<T>())) entry.ReadInto(ObjectPointer(obj), &value);
    return value;
  }

  static void SetVariable(IIncludeVariableExtensions& obj, std::string_view fieldName, const engine::Variant& value,
                          const engine::ValueType& type);
  template <class T>
  static void SetVariable(IIncludeVariableExtensions& obj, std::string_view fieldName, const T& value) {
    const FieldCache::VariableCache& entry = Resolve(obj, fieldName);
    if (!entry.IsCorrectType(&engine::ValueTypeOf<T>())) return;
    if (entry.WriteFrom(ObjectPointer(obj), &value)) obj.OnUpdatedVariable(std::string(fieldName));
  }

  // Values of every field, then every property, of exactly type T whose name passes `predicate`
  // (all of them without one).
  template <class T>
  static std::vector<T> GetVariables(IIncludeVariableExtensions& obj,
                                     const std::function<bool(std::string_view)>& predicate) {
    std::vector<T> values;
    FieldCache::TypeCache& cache = TypeCacheOf(obj);
    void* pointer = ObjectPointer(obj);
    const engine::ValueType* type = &engine::ValueTypeOf<T>();
    for (const auto* members : {&variableCache().FieldInfos(cache), &variableCache().PropertyInfos(cache)}) {
      for (const FieldCache::MemberInfo& info : *members) {
        if (&info.member->Type() != type || (predicate && !predicate(info.member->Name()))) continue;
        const FieldCache::MemberCache access(*info.member, *cache.type, *info.owner);
        T value{};
        access.ReadInto(pointer, &value);
        values.push_back(std::move(value));
      }
    }
    return values;
  }
  // Members whose names contain `fieldNameContains` (exact case); all of them when it is empty.
  template <class T>
  static std::vector<T> GetVariables(IIncludeVariableExtensions& obj, std::string_view fieldNameContains = {}) {
    if (fieldNameContains.empty()) return GetVariables<T>(obj, std::function<bool(std::string_view)>());
    const std::string part(fieldNameContains);
    return GetVariables<T>(obj, [&part](std::string_view name) { return name.find(part) != std::string_view::npos; });
  }

  // On the static type TObj, not on an object.
  template <class TObj>
  static bool VariableExists(std::string_view fieldName, const engine::ValueType& type) {
    return variableCache()
        .GetVariableCache(std::type_index(typeid(TObj)), engine::TypeRegistry::Instance().Of<TObj>(), fieldName)
        .IsCorrectType(&type);
  }
  template <class TObj, class T>
  static bool VariableExists(std::string_view fieldName) {
    return VariableExists<TObj>(fieldName, engine::ValueTypeOf<T>());
  }

  static void ClearCache();

  // The one cache, made on first use.
  static FieldCache& variableCache();

 private:
  static const FieldCache::VariableCache& Resolve(IIncludeVariableExtensions& obj, std::string_view fieldName);
  static FieldCache::TypeCache& TypeCacheOf(IIncludeVariableExtensions& obj);
  // The object as its most derived type, the type its members are resolved on.
  static void* ObjectPointer(IIncludeVariableExtensions& obj) { return dynamic_cast<void*>(&obj); }
};

}  // namespace Tolvane::SharedUtils
