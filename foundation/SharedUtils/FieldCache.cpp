/*
 * Resolves member names against the engine's type descriptions and remembers the result per object
 * type. GetVariableCache gets the type's record from GetTypeCache, searches the fields and then
 * the properties along the chain of bases, and stores a field, property or miss entry. Reads and
 * writes through a member entry reach the descriptor after Target has settled the object pointer.
 * FieldInfos and PropertyInfos fill their own lists on first request.
 */
#include "foundation/SharedUtils/FieldCache.h"

#include "engine/reflect/Field.h"
#include "engine/reflect/TypeInfo.h"

namespace Tolvane::SharedUtils {

namespace {

// Own members first, then each base's; `properties` picks properties or plain fields.
std::vector<FieldCache::MemberInfo> Members(const engine::TypeInfo* type, bool properties) {
  std::vector<FieldCache::MemberInfo> out;
  // Walking from the derived type to its bases puts the nearest declaration first, so FindMember,
  // which takes the first match, lets a derived member hide a base member of the same name.
  for (const engine::TypeInfo* at = type; at != nullptr; at = at->Base()) {
    for (const engine::Field& field : at->Fields()) {
      if (field.IsProperty() == properties) out.push_back({&field, at});
    }
  }
  return out;
}

const FieldCache::MemberInfo* FindMember(const std::vector<FieldCache::MemberInfo>& members, std::string_view name) {
  for (const FieldCache::MemberInfo& info : members) {
    if (info.member->Name() == name) return &info;
  }
  return nullptr;
}

}  // namespace

void* FieldCache::MemberCache::Target(void* obj) const {
  // A static member belongs to no object, so the pointer needs no adjusting; an instance member is
  // reached through the part of the object that its declaring type describes.
  if (member_.IsStatic()) return obj;
  return objectType_.Upcast(obj, owner_);
}

bool FieldCache::MemberCache::IsCorrectType(const engine::ValueType* expectedType) const {
  return expectedType == &member_.Type();
}

const engine::ValueType* FieldCache::MemberCache::GetVariableType() const { return &member_.Type(); }

engine::Variant FieldCache::MemberCache::GetVariable(void* obj) const { return member_.Read(Target(obj)); }

bool FieldCache::MemberCache::SetVariable(void* obj, const engine::Variant& value) const {
  return member_.Write(Target(obj), value);
}

bool FieldCache::MemberCache::ReadInto(void* obj, void* out) const {
  member_.ReadInto(Target(obj), out);
  return true;
}

bool FieldCache::MemberCache::WriteFrom(void* obj, const void* in) const { return member_.WriteFrom(Target(obj), in); }

FieldCache::TypeCache& FieldCache::GetTypeCache(std::type_index objType, const engine::TypeInfo* type) {
  auto [it, added] = typeCaches.try_emplace(objType);
  // The type given on the first call is kept; later calls for the same objType do not replace it.
  if (added) it->second.type = type;
  return it->second;
}

const FieldCache::VariableCache& FieldCache::GetVariableCache(std::type_index objType, const engine::TypeInfo* type,
                                                              std::string_view name) {
  TypeCache& cache = GetTypeCache(objType, type);
  if (auto found = cache.lookup.find(std::string(name)); found != cache.lookup.end()) return *found->second;

  std::unique_ptr<VariableCache> entry;
  if (cache.type != nullptr) {
    const std::vector<MemberInfo> fields = Members(cache.type, false);
    const std::vector<MemberInfo> properties = Members(cache.type, true);
    if (const MemberInfo* field = FindMember(fields, name)) {
      // The entry refers to the descriptors themselves, not to the local lists, which end with
      // this call.
      entry = std::make_unique<FieldInfoCache>(*field->member, *cache.type, *field->owner);
    } else if (const MemberInfo* property = FindMember(properties, name)) {
      entry = std::make_unique<PropertyInfoCache>(*property->member, *cache.type, *property->owner);
    }
  }
  if (!entry) entry = std::make_unique<InvalidInfoCache>();
  // Taken before the move, which leaves entry null; the object on the heap keeps its address, even
  // when the map rehashes.
  const VariableCache& made = *entry;
  cache.lookup.emplace(std::string(name), std::move(entry));
  return made;
}

const std::vector<FieldCache::MemberInfo>& FieldCache::FieldInfos(TypeCache& cache) {
  // The flag, not an empty list, marks the fetch as done, so a type without fields is not walked
  // again.
  if (!cache.cachedFieldInfos) {
    cache.fieldInfos = Members(cache.type, false);
    cache.cachedFieldInfos = true;
  }
  return cache.fieldInfos;
}

const std::vector<FieldCache::MemberInfo>& FieldCache::PropertyInfos(TypeCache& cache) {
  if (!cache.cachedPropertyInfos) {
    cache.propertyInfos = Members(cache.type, true);
    cache.cachedPropertyInfos = true;
  }
  return cache.propertyInfos;
}

}  // namespace Tolvane::SharedUtils
