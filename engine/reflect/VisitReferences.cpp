/*
 * Walks the stored fields of an instance and reports each object they refer to. VisitRecord goes
 * through the fields of a type and its bases, and VisitValue handles one value, calling back into
 * VisitRecord for nested records. Referenced objects are reported but not entered, so objects that
 * point at each other cause no endless loop. An object referred to twice is reported twice.
 */
#include "engine/reflect/VisitReferences.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/Field.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

namespace {

void VisitValue(const ValueType& type, const void* value, const ReferenceVisitor& visit);

void VisitRecord(const TypeInfo& type, const void* record, const ReferenceVisitor& visit) {
  for (const TypeInfo* t = &type; t != nullptr; t = t->Base()) {
    // Fields of a base type are addressed from the base part of the record, which may lie at
    // another address.
    const void* base = type.Upcast(const_cast<void*>(record), *t);
    for (const Field& f : t->Fields()) {
      if (!f.IsStored()) continue;
      if (!f.IsProperty()) {
        VisitValue(f.Type(), f.Address(base), visit);
        continue;
      }
      const ValueType& vt = f.Type();
      // A property is read through ReadInto rather than at an address, so its value goes into a
      // temporary that must live until the visit is over.
      void* read = vt.create();
      f.ReadInto(base, read);
      VisitValue(vt, read, visit);
      vt.dispose(read);
    }
  }
}

// Only kinds that can hold references are walked.
void VisitValue(const ValueType& type, const void* value, const ReferenceVisitor& visit) {
  if (value == nullptr) return;
  switch (type.kind) {
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef:
    case ValueKind::AssetRef:
      if (engine::Object* referenced = type.readRef(value)) visit(*referenced);
      return;
    case ValueKind::List:
    case ValueKind::Array: {
      const ValueKind inner = type.element->kind;
      if (inner != ValueKind::ObjectRef && inner != ValueKind::ComponentRef && inner != ValueKind::AssetRef &&
          inner != ValueKind::List && inner != ValueKind::Array && inner != ValueKind::Record) {
        // Leaves early on plain elements, so a list of 10,000 floats costs one check instead of
        // 10,000 calls.
        return;
      }
      const std::size_t n = type.count(value);
      for (std::size_t i = 0; i < n; ++i) VisitValue(*type.element, type.at(const_cast<void*>(value), i), visit);
      return;
    }
    case ValueKind::Record:
      // A record whose type has no TypeInfo is skipped.
      if (const TypeInfo* record = type.Record()) VisitRecord(*record, value, visit);
      return;
    default:
      return;
  }
}

}  // namespace

void VisitReferences(const Instance& instance, const ReferenceVisitor& visit) {
  if (!instance) return;
  VisitRecord(*instance.Type(), instance.Pointer(), visit);
}

void VisitReferences(engine::Object& object, const ReferenceVisitor& visit) {
  VisitReferences(Instance::OfObject(object), visit);
}

}  // namespace engine
