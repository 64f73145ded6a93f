/*
 * Keeps the registered types and finds them by name, alias or C++ type. types_ owns the TypeInfo
 * objects, while the maps hold plain pointers that stay valid because the objects live on the
 * heap. Add and AddAlias fill these containers without a lock, so registration must be over before
 * other threads look anything up. The nearest-base cache is the part that changes during lookups,
 * under its own mutex.
 */
#include "engine/reflect/TypeRegistry.h"

#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

TypeRegistry& TypeRegistry::Instance() {
  // Function-local: the first registrar to run, in whichever translation unit, makes it.
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> type) {
  TypeInfo& added = *type;
  const std::string name(added.Name());
  if (!byName_.emplace(name, &added).second) {
    // The first holder keeps the name. The new type is still stored, and can be found by its C++
    // type if that one is new.
    problems_.push_back("Type registry: the name \"" + name + "\" is registered twice");
  }
  if (!byType_.emplace(std::type_index(added.CppType()), &added).second) {
    problems_.push_back("Type registry: the C++ type of \"" + name + "\" is registered twice");
  }
  types_.push_back(std::move(type));
  return added;
}

void TypeRegistry::AddAlias(TypeInfo& type, std::string alias) {
  // The name is claimed first, so a refused alias never enters the type's own list, which IsA
  // reads.
  if (!byName_.emplace(alias, &type).second) {
    problems_.push_back("Type registry: the alias \"" + alias + "\" is already a registered name");
    return;
  }
  type.AddAlias(std::move(alias));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  // Heterogeneous lookup needs a transparent hash; names are short, so a string is fine.
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const { return Find(std::type_index(type)); }

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::OfObject(const engine::Object& object) const {
  if (const TypeInfo* exact = Find(typeid(object))) return exact;
  std::lock_guard lock(nearestMutex_);
  const std::type_index key(typeid(object));
  if (auto it = nearest_.find(key); it != nearest_.end()) return it->second;
  // The deepest registered type the object converts to; every object of one dynamic type
  // answers the same, so the answer is kept.
  const TypeInfo* best = nullptr;
  int bestDepth = -1;
  auto& target = const_cast<engine::Object&>(object);
  for (const auto& type : types_) {
    if (!type->IsObjectType() || type->FromObject(target) == nullptr) continue;
    int depth = 0;
    for (const TypeInfo* t = type->Base(); t != nullptr; t = t->Base()) ++depth;
    // Depth counts registered bases: with C deriving from B and B from A, they score 2, 1 and 0,
    // so an object of an unregistered class derived from C resolves to C. Starting at -1 lets
    // depth 0 win, and a tie keeps the earlier registration.
    if (depth > bestDepth) {
      best = type.get();
      bestDepth = depth;
    }
  }
  // A null answer is kept as well, which spares later calls the scan.
  nearest_.emplace(key, best);
  return best;
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) const {
  const TypeInfo* t = Find(name);
  return t != nullptr ? t->Enum() : nullptr;
}

const EnumInfo* TypeRegistry::EnumOf(const std::type_info& type) const {
  const TypeInfo* t = Find(type);
  return t != nullptr ? t->Enum() : nullptr;
}

bool TypeRegistry::IsA(std::string_view typeName, std::string_view baseName) const {
  const TypeInfo* t = Find(typeName);
  return t != nullptr && t->IsA(baseName);
}

}  // namespace engine
