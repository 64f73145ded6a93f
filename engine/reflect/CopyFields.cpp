#include "engine/reflect/CopyFields.h"

#include "engine/core/Object.h"

namespace engine {

namespace {

void CopyRecordFields(const TypeInfo& type, void* target, const void* source, const RefRemap& remap) {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = &type; t != nullptr; t = t->Base()) chain.push_back(t);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    void* to = type.Upcast(target, **it);
    const void* from = type.Upcast(const_cast<void*>(source), **it);
    for (const Field& f : (*it)->Fields()) {
      if (!f.IsStored()) continue;
      if (!f.IsProperty()) {
        CopyValue(f.Type(), f.Address(to), f.Address(from), remap);
        continue;
      }
      // A saved property: the getter's value, remapped, goes through the target's setter.
      const ValueType& t = f.Type();
      void* read = t.create();
      void* copied = t.create();
      f.ReadInto(from, read);
      CopyValue(t, copied, read, remap);
      f.WriteFrom(to, copied);
      t.dispose(copied);
      t.dispose(read);
    }
  }
}

}  // namespace

void CopyValue(const ValueType& type, void* target, const void* source, const RefRemap& remap) {
  switch (type.kind) {
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef:
    case ValueKind::AssetRef: {
      engine::Object* referenced = type.readRef(source);
      if (remap && referenced != nullptr) {
        if (type.writeRef(target, remap(referenced))) return;
      }
      type.copy(target, source);
      return;
    }
    case ValueKind::List:
    case ValueKind::Array: {
      const std::size_t n = type.count(source);
      if (!type.resize(target, n)) return;
      for (std::size_t i = 0; i < n; ++i) {
        CopyValue(*type.element, type.at(target, i), type.at(const_cast<void*>(source), i), remap);
      }
      return;
    }
    case ValueKind::Record:
      if (const TypeInfo* record = type.Record()) {
        CopyRecordFields(*record, target, source, remap);
        return;
      }
      type.copy(target, source);
      return;
    default:
      type.copy(target, source);
      return;
  }
}

bool CopyFields(const Instance& source, const Instance& target, const RefRemap& remap) {
  if (!source || !target || source.Type() != target.Type()) return false;
  if (source.Pointer() == target.Pointer()) return true;
  CopyRecordFields(*source.Type(), target.Pointer(), source.Pointer(), remap);
  return true;
}

bool CopyFields(engine::Object& source, engine::Object& target, const RefRemap& remap) {
  return CopyFields(Instance::OfObject(source), Instance::OfObject(target), remap);
}

}  // namespace engine
