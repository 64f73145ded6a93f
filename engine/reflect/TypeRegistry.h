#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/reflect/TypeInfo.h"

namespace engine {

class Object;

// The one registry of types by name. Filled before main by the REFLECT_* macros in each class's
// source file, in whatever order the translation units initialise (the registry itself is a
// function-local static, so the first registration makes it). Read-only once main runs.
// Names are case-sensitive; aliases resolve like names.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  // By name or alias; null when unknown.
  const TypeInfo* Find(std::string_view name) const;
  // By C++ type; null when that exact type is not registered.
  const TypeInfo* Find(const std::type_info& type) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Of() const {
    return Find(typeid(T));
  }
  // The registered type of an object's dynamic type or, when that type is not registered
  // itself, of its nearest registered base class; null when none is registered.
  const TypeInfo* OfObject(const engine::Object& object) const;

  const EnumInfo* FindEnum(std::string_view name) const;
  const EnumInfo* EnumOf(const std::type_info& type) const;
  template <class E>
  const EnumInfo* EnumOf() const {
    return EnumOf(typeid(E));
  }

  // `type` is `baseName` or derives from it; false when `type` is unknown.
  bool IsA(std::string_view typeName, std::string_view baseName) const;

  // Every type in registration order (which follows translation-unit order: don't rely on it).
  const std::vector<std::unique_ptr<TypeInfo>>& Types() const noexcept { return types_; }
  // Registration problems (duplicate names), reported by the reflect module at engine start.
  const std::vector<std::string>& Problems() const noexcept { return problems_; }

  // Registration only (before main).
  TypeInfo& Add(std::unique_ptr<TypeInfo> type);
  void AddAlias(TypeInfo& type, std::string alias);

 private:
  TypeRegistry() = default;

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::vector<std::string> problems_;
  // Unregistered dynamic types seen so far, with the registered type they are served as.
  mutable std::unordered_map<std::type_index, const TypeInfo*> nearest_;
  mutable std::mutex nearestMutex_;
};

}  // namespace engine
