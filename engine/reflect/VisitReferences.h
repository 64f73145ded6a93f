#pragma once

#include <functional>

#include "engine/reflect/Instance.h"
#include "engine/reflect/ValueType.h"

namespace engine {

class Object;

// Calls `visit` with every object, component or asset that a stored field of `instance` refers
// to, through lists, arrays and nested records (saved properties included). Absent references
// are skipped. The order is the fields' declaration order.
using ReferenceVisitor = std::function<void(engine::Object& referenced)>;
void VisitReferences(const Instance& instance, const ReferenceVisitor& visit);
void VisitReferences(engine::Object& object, const ReferenceVisitor& visit);

}  // namespace engine
