/*
 * Looks names up in the type tables and binds each hit to the object. A lookup also reports which
 * type in the base chain owns the member, and the object pointer is upcast to that owner before
 * use. A miss gives an empty result.
 */
#include "engine/reflect/Instance.h"

namespace engine {

Instance Instance::OfObject(engine::Object& object) {
  const TypeInfo* type = TypeRegistry::Instance().OfObject(object);
  if (type == nullptr) return {};
  return Instance(type, type->FromObject(object));
}

BoundField Instance::Field(std::string_view name) const {
  if (!*this) return {};
  const TypeInfo* owner = nullptr;
  const engine::Field* field = type_->FindField(name, &owner);
  if (field == nullptr) return {};
  return BoundField(field, type_->Upcast(object_, *owner));
}

std::vector<BoundField> Instance::Fields() const {
  std::vector<BoundField> out;
  if (!*this) return out;
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = type_; t != nullptr; t = t->Base()) chain.push_back(t);
  // The chain was collected from type_ upwards, so it is walked backwards to put base fields
  // first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    void* p = type_->Upcast(object_, **it);
    for (const engine::Field& f : (*it)->Fields()) out.emplace_back(&f, p);
  }
  return out;
}

std::optional<Variant> Instance::Call(std::string_view method, const Variant* arg, Routine* routine) const {
  if (type_ == nullptr) return std::nullopt;
  const TypeInfo* owner = nullptr;
  const Method* m = type_->FindCallable(method, arg, &owner);
  if (m == nullptr) return std::nullopt;
  // Static methods need no object, which is why the entry check tests type_ alone.
  if (!m->IsStatic() && object_ == nullptr) return std::nullopt;
  void* self = m->IsStatic() ? nullptr : type_->Upcast(object_, *owner);
  Variant result;
  if (!m->Call(self, arg, &result, routine)) return std::nullopt;
  return result;
}

}  // namespace engine
