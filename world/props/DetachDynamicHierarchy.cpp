/*
 * On entering its state, looks for a resetter on the object Root resolves to, has it disconnect
 * the resolved target, and finishes within the same call.
 */
#include "world/props/DetachDynamicHierarchy.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "world/props/ResetDynamicHierarchy.h"

REFLECT_ACTION(DetachDynamicHierarchy, engine::Action) {
  REFLECT_FIELD(Root);
  REFLECT_FIELD(DetachTarget);
  REFLECT_FIELD(Recursive);
}

namespace {

engine::OwnerObject NoObject() {
  engine::OwnerObject none;
  none.option = 1;
  none.gameObject = engine::ObjectParam::None();
  return none;
}

}  // namespace

void DetachDynamicHierarchy::Reset() {
  Root = NoObject();
  DetachTarget = NoObject();
  Recursive = false;
}

void DetachDynamicHierarchy::OnEnter() {
  engine::SceneObject* root = Root.Resolve(*this);
  // A root that is null or has no resetter skips the disconnect, and the action still finishes.
  if (ResetDynamicHierarchy* resetter = root != nullptr ? root->Get<ResetDynamicHierarchy>() : nullptr) {
    resetter->Disconnect(DetachTarget.Resolve(*this), Recursive);
  }
  Finish();
}
