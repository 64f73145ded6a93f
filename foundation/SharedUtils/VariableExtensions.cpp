/*
 * Resolves member names through one shared cache, keyed by the object's runtime type, and then
 * reads or writes through the cached entry. Both untyped accessors check the requested type before
 * touching the object.
 */
#include "foundation/SharedUtils/VariableExtensions.h"

namespace Tolvane::SharedUtils {

FieldCache& VariableExtensions::variableCache() {
  // A function-local static is constructed on the first call, so use during static initialisation
  // elsewhere is possible.
  static FieldCache cache;
  return cache;
}

FieldCache::TypeCache& VariableExtensions::TypeCacheOf(IIncludeVariableExtensions& obj) {
  // The interface is polymorphic, so typeid yields the most derived type, matching the address
  // that ObjectPointer returns.
  const std::type_info& runtimeType = typeid(obj);
  return variableCache().GetTypeCache(std::type_index(runtimeType), engine::TypeRegistry::Instance().Find(runtimeType));
}

const FieldCache::VariableCache& VariableExtensions::Resolve(IIncludeVariableExtensions& obj,
                                                             std::string_view fieldName) {
  const std::type_info& runtimeType = typeid(obj);
  return variableCache().GetVariableCache(std::type_index(runtimeType),
                                          engine::TypeRegistry::Instance().Find(runtimeType), fieldName);
}

std::optional<engine::Variant> VariableExtensions::GetVariable(IIncludeVariableExtensions& obj,
                                                               std::string_view fieldName,
                                                               const engine::ValueType& type) {
  const FieldCache::VariableCache& entry = Resolve(obj, fieldName);
  if (!entry.IsCorrectType(&type)) return std::nullopt;
  engine::Variant value = entry.GetVariable(ObjectPointer(obj));
  // A none value is turned into an empty optional, so callers have a single failure case to test.
  if (value.IsNone()) return std::nullopt;
  return value;
}

void VariableExtensions::SetVariable(IIncludeVariableExtensions& obj, std::string_view fieldName,
                                     const engine::Variant& value, const engine::ValueType& type) {
  const FieldCache::VariableCache& entry = Resolve(obj, fieldName);
  if (!entry.IsCorrectType(&type)) return;
  // The object is notified after the write, so its handler already sees the new value.
  if (entry.SetVariable(ObjectPointer(obj), value)) obj.OnUpdatedVariable(std::string(fieldName));
}

// References from Resolve and TypeCacheOf must not be held across this call, as they may point
// into the cleared entries.
void VariableExtensions::ClearCache() { variableCache().typeCaches.clear(); }

}  // namespace Tolvane::SharedUtils
