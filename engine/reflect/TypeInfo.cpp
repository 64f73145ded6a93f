/*
 * Answers name, kind, overload and conversion queries about one registered type. Lookups that
 * cover inheritance start at this type and climb through Base(), so a type's own entry is met
 * before an inherited one. Registration appends fields and methods; the name index and the base
 * pointer are filled in later by const calls and cached in mutable members. A release store paired
 * with an acquire load lets several reader threads race to fill them.
 */
#include "engine/reflect/TypeInfo.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

TypeInfo::TypeInfo(std::string name, bool kindGiven, TypeKind kind, Binding binding)
    : name_(std::move(name)), binding_(binding), kind_(kind), kindGiven_(kindGiven) {}

// The component flag is tested before the object flag, so a type with both set reports Component.
// The last step recurses, so an explicit kind on an ancestor reaches descendants that have neither
// flag nor kind of their own.
TypeKind TypeInfo::Kind() const {
  if (kindGiven_) return kind_;
  if (binding_.isComponent) return TypeKind::Component;
  if (binding_.isObject) return TypeKind::DataAsset;
  if (const TypeInfo* base = Base()) return base->Kind();
  return TypeKind::Record;
}

const TypeInfo* TypeInfo::Base() const {
  // Resolved on first use: the base may register after this type.
  if (baseResolved_.load(std::memory_order_acquire)) return base_.load(std::memory_order_relaxed);
  const TypeInfo* base = binding_.baseType != nullptr ? TypeRegistry::Instance().Find(*binding_.baseType) : nullptr;
  // The pointer is stored before the flag, so a thread that sees the flag set also sees the
  // pointer. A null result is cached too: a first call made before the base registers would leave
  // this type without a base.
  base_.store(base, std::memory_order_relaxed);
  baseResolved_.store(true, std::memory_order_release);
  return base;
}

bool TypeInfo::IsA(std::string_view typeName) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->Base()) {
    if (t->name_ == typeName) return true;
    for (const std::string& alias : t->aliases_) {
      if (alias == typeName) return true;
    }
  }
  return false;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->Base()) {
    if (t == &other) return true;
  }
  return false;
}

// The index is the field's position, 0 for the first. The returned reference holds only until the
// next AddField, because growth may move the vector.
Field& TypeInfo::AddField(Field field) {
  field.SetIndex(static_cast<int>(fields_.size()));
  fields_.push_back(std::move(field));
  indexed_.store(false);
  return fields_.back();
}

Method& TypeInfo::AddMethod(Method method) {
  methods_.push_back(std::move(method));
  indexed_.store(false);
  return methods_.back();
}

void TypeInfo::BuildIndex() const {
  if (indexed_.load(std::memory_order_acquire)) return;
  std::lock_guard lock(indexMutex_);
  // Another thread may have built the index while this one waited for the lock.
  if (indexed_.load(std::memory_order_relaxed)) return;
  fieldIndex_.clear();
  fieldIndex_.reserve(fields_.size());
  for (uint32_t i = 0; i < fields_.size(); ++i) fieldIndex_.emplace(fields_[i].Name(), i);  // first wins
  methodIndex_.clear();
  for (uint32_t i = 0; i < methods_.size(); ++i) methodIndex_.emplace(methods_[i].Name(), i);
  indexed_.store(true, std::memory_order_release);
}

const Field* TypeInfo::FindOwnField(std::string_view name) const {
  BuildIndex();
  auto it = fieldIndex_.find(name);
  return it == fieldIndex_.end() ? nullptr : &fields_[it->second];
}

const Field* TypeInfo::FindField(std::string_view name, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->Base()) {
    if (const Field* f = t->FindOwnField(name)) {
      if (owner != nullptr) *owner = t;
      return f;
    }
  }
  return nullptr;
}

std::vector<const Method*> TypeInfo::FindMethods(std::string_view name) const {
  std::vector<const Method*> out;
  for (const TypeInfo* t = this; t != nullptr; t = t->Base()) {
    t->BuildIndex();
    auto [begin, end] = t->methodIndex_.equal_range(name);
    const size_t first = out.size();
    // The multimap gives no order to rely on, but addresses within one vector rise with position,
    // so sorting the pointers restores it. Sorting from `first` on keeps nearer types ahead of
    // their bases.
    for (auto it = begin; it != end; ++it) out.push_back(&t->methods_[it->second]);
    // Registration order inside one type.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
  }
  return out;
}

// Overloads are ranked within one type before the base is tried, so a nearer weak match beats a
// farther exact one: if the derived type has only a Variant overload and the base an int one, an
// int argument reaches the Variant one. The address comparisons keep the earliest registered
// overload of each rank.
const Method* TypeInfo::FindCallable(std::string_view name, const Variant* arg, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->Base()) {
    t->BuildIndex();
    auto [begin, end] = t->methodIndex_.equal_range(name);
    if (begin == end) continue;
    const Method* typed = nullptr;
    const Method* variant = nullptr;
    const Method* none = nullptr;
    for (auto it = begin; it != end; ++it) {
      const Method& m = t->methods_[it->second];
      if (m.ParamCount() == 0) {
        if (none == nullptr || &m < none) none = &m;
      } else if (m.TakesVariant()) {
        if (variant == nullptr || &m < variant) variant = &m;
      } else if (arg != nullptr && m.Accepts(arg)) {
        if (typed == nullptr || &m < typed) typed = &m;
      }
    }
    const Method* chosen = arg != nullptr ? (typed ? typed : (variant ? variant : none)) : (none ? none : variant);
    if (chosen != nullptr) {
      if (owner != nullptr) *owner = t;
      return chosen;
    }
  }
  return nullptr;
}

InstancePtr TypeInfo::Create() const {
  if (!CanCreate()) return InstancePtr(nullptr, binding_.destroy != nullptr ? binding_.destroy : [](void*) {});
  return InstancePtr(binding_.create(), binding_.destroy);
}

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
  if (!binding_.isComponent || !CanCreate()) return nullptr;
  return std::unique_ptr<Component>(dynamic_cast<Component*>(binding_.toObject(binding_.create())));
}

void* TypeInfo::Upcast(void* object, const TypeInfo& base) const {
  const TypeInfo* t = this;
  void* p = object;
  while (t != nullptr) {
    if (t == &base) return p;
    const TypeInfo* next = t->Base();
    if (next == nullptr) return nullptr;
    // The pointer is converted at each step, since a base subobject may sit at a different
    // address.
    p = t->binding_.toBase(p);
    t = next;
  }
  return nullptr;
}

void* TypeInfo::UpcastTo(void* object, const std::type_info& base) const {
  const TypeInfo* t = this;
  void* p = object;
  while (t != nullptr) {
    if (*t->binding_.cppType == base) return p;
    if (t->binding_.baseType == nullptr) return nullptr;
    p = t->binding_.toBase(p);
    // Tested before the base's TypeInfo is looked up, so a direct base named in the binding is
    // reached even when it has no registry entry.
    if (*t->binding_.baseType == base) return p;
    t = t->Base();
  }
  return nullptr;
}

void* TypeInfo::FromObject(engine::Object& object) const {
  return binding_.fromObject != nullptr ? binding_.fromObject(&object) : nullptr;
}

engine::Object* TypeInfo::ToObject(void* object) const {
  return binding_.toObject != nullptr && object != nullptr ? binding_.toObject(object) : nullptr;
}

}  // namespace engine
