/*
 * Two state-machine actions that look up a LimitBehaviour through their owner field and call Add
 * or RemoveSelf on it; when the lookup gives nothing the call is skipped, and the action still
 * finishes within OnEnter.
 */
#include "combat/LimitBehaviourActions.h"

#include "combat/LimitBehaviour.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(BehaviourListAdd, engine::Action) { REFLECT_FIELD(owner); }
REFLECT_ACTION(BehaviourListRemove, engine::Action) { REFLECT_FIELD(owner); }

void BehaviourListAdd::Reset() { owner = engine::OwnerObject(); }

void BehaviourListAdd::OnEnter() {
  if (LimitBehaviour* limit = FSMUtility::GetSafe<LimitBehaviour>(owner, *this)) limit->Add();
  Finish();
}

void BehaviourListRemove::Reset() { owner = engine::OwnerObject(); }

void BehaviourListRemove::OnEnter() {
  if (LimitBehaviour* limit = FSMUtility::GetSafe<LimitBehaviour>(owner, *this)) limit->RemoveSelf();
  Finish();
}
