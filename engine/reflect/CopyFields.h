#pragma once

#include <functional>

#include "engine/reflect/Instance.h"
#include "engine/reflect/ValueType.h"

namespace engine {

class Object;

// Decides what a copied reference points to: given the object the source refers to (never
// null), returns the object the copy refers to. Returning the argument keeps the reference.
using RefRemap = std::function<engine::Object*(engine::Object* referenced)>;

// Copies every serialised field (own and inherited, bases first, each type's in declaration
// order; saved properties through the source's getter and the target's setter; static fields,
// other properties and fields registered as not serialised are left alone, so the target keeps
// its constructor values there) from `source` to `target`, which must be of the same
// registered type. Lists are
// copied element by element, nested registered records field by field. Object, component and
// asset references go through `remap` when given, inside lists and records too; a remapped
// object of the wrong type keeps the source's reference. False, with nothing copied, when the
// types differ or are unregistered.
bool CopyFields(const Instance& source, const Instance& target, const RefRemap& remap = {});
bool CopyFields(engine::Object& source, engine::Object& target, const RefRemap& remap = {});

// One value of `type` from `source` to `target` under the same rules.
void CopyValue(const ValueType& type, void* target, const void* source, const RefRemap& remap = {});

}  // namespace engine
