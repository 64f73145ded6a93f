#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/reflect/Variant.h"

namespace engine {
class Field;
class TypeInfo;
struct ValueType;
}  // namespace engine

namespace Tolvane::SharedUtils {

// Member look-ups by name per object type, for VariableExtensions. Every name asked of a type
// is searched once and remembered, misses included. Main thread only.
class FieldCache {
 public:
  // One resolved name. `obj` is a pointer to an object of the type the entry was resolved on.
  class VariableCache {
   public:
    virtual ~VariableCache() = default;
    // Exact type test: an int member is not a float one.
    virtual bool IsCorrectType(const engine::ValueType* expectedType) const = 0;
    // Null: none.
    virtual const engine::ValueType* GetVariableType() const = 0;
    // None for a miss, and for member types without a Variant form.
    virtual engine::Variant GetVariable(void* obj) const = 0;
    // False when nothing was written (a miss, a value of another type, a read-only property).
    virtual bool SetVariable(void* obj, const engine::Variant& value) const = 0;
    // Typed forms: `out` / `in` point to a value of GetVariableType().
    virtual bool ReadInto(void* obj, void* out) const = 0;
    virtual bool WriteFrom(void* obj, const void* in) const = 0;
  };

  // A registered member: a field, or a get/set property.
  class MemberCache : public VariableCache {
   public:
    MemberCache(const engine::Field& member, const engine::TypeInfo& objectType, const engine::TypeInfo& owner)
        : member_(member), objectType_(objectType), owner_(owner) {}
    bool IsCorrectType(const engine::ValueType* expectedType) const override;
    const engine::ValueType* GetVariableType() const override;
    engine::Variant GetVariable(void* obj) const override;
    bool SetVariable(void* obj, const engine::Variant& value) const override;
    bool ReadInto(void* obj, void* out) const override;
    bool WriteFrom(void* obj, const void* in) const override;
    const engine::Field& Member() const { return member_; }

   private:
    void* Target(void* obj) const;

    const engine::Field& member_;
    const engine::TypeInfo& objectType_;
    const engine::TypeInfo& owner_;
  };

  class FieldInfoCache final : public MemberCache {
   public:
    FieldInfoCache(const engine::Field& field, const engine::TypeInfo& objectType, const engine::TypeInfo& owner)
        : MemberCache(field, objectType, owner), fieldInfo(&field) {}
    const engine::Field* fieldInfo;
  };

  class PropertyInfoCache final : public MemberCache {
   public:
    PropertyInfoCache(const engine::Field& property, const engine::TypeInfo& objectType, const engine::TypeInfo& owner)
        : MemberCache(property, objectType, owner), propertyInfo(&property) {}
    const engine::Field* propertyInfo;
  };

  class InvalidInfoCache final : public VariableCache {
   public:
    bool IsCorrectType(const engine::ValueType*) const override { return false; }
    const engine::ValueType* GetVariableType() const override { return nullptr; }
    engine::Variant GetVariable(void*) const override { return {}; }
    bool SetVariable(void*, const engine::Variant&) const override { return false; }
    bool ReadInto(void*, void*) const override { return false; }
    bool WriteFrom(void*, const void*) const override { return false; }
  };

  // A member descriptor with the registered type that declares it.
  struct MemberInfo {
    const engine::Field* member;
    const engine::TypeInfo* owner;
  };

  class TypeCache {
   public:
    // Null when the object type is not registered: then every name is a miss.
    const engine::TypeInfo* type = nullptr;
    std::unordered_map<std::string, std::unique_ptr<VariableCache>> lookup;
    bool cachedFieldInfos = false;
    std::vector<MemberInfo> fieldInfos;
    bool cachedPropertyInfos = false;
    std::vector<MemberInfo> propertyInfos;
  };

  // The type cache of `objType`, made empty on first use. `type` is its registered type or null.
  TypeCache& GetTypeCache(std::type_index objType, const engine::TypeInfo* type);
  // A field of that name (own or inherited, instance or static) wins over a property of that
  // name; otherwise a miss. The entry lives until ClearCache.
  const VariableCache& GetVariableCache(std::type_index objType, const engine::TypeInfo* type, std::string_view name);
  // The type's fields, then its properties, each own first and then the bases', nearest first;
  // fetched once per type.
  const std::vector<MemberInfo>& FieldInfos(TypeCache& cache);
  const std::vector<MemberInfo>& PropertyInfos(TypeCache& cache);

  std::unordered_map<std::type_index, TypeCache> typeCaches;
};

}  // namespace Tolvane::SharedUtils
