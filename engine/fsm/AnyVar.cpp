/*
 * Sends reads and writes to the bound variable if there is one, else to the stored literal.
 */
#include "engine/fsm/AnyVar.h"

#include "engine/fsm/ParamKinds.h"
#include "engine/fsm/Variable.h"

namespace engine {

namespace {
// Goes through AnyVar* because a void* cannot be adjusted to the base; the storage must really
// hold an AnyVar.
const bool anyVarRegistered = ParamKinds::Register(typeid(AnyVar), [](void* p) -> ParamBase* { return static_cast<AnyVar*>(p); });
}  // namespace

AnyVar::AnyVar(VarType kind, Variant stored) : type(kind), value(std::move(stored)) {
  (void)anyVarRegistered;
  present_ = true;
}

VarType AnyVar::Type() const { return bound_ != nullptr ? bound_->Type() : type; }

Variant AnyVar::Get() const { return bound_ != nullptr ? bound_->Get() : value; }

bool AnyVar::Set(const Variant& v) {
  if (bound_ != nullptr) return bound_->Set(v);
  value = v;
  return true;
}

}  // namespace engine
