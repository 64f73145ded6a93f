#include "world/platforms/LiftChainAction.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

#include "foundation/FSMUtility.h"
#include "world/platforms/LiftChain.h"

REFLECT_ACTION(LiftChainAction, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(everyFrame);
}

void LiftChainAction::Reset() {
  target = engine::OwnerObject();
  everyFrame = false;
}

void LiftChainAction::OnEnter() {
  engine::SceneObject* object = FSMUtility::GetSafe(target, *this);
  liftChain = engine::Ref<LiftChain>(object != nullptr ? object->Get<LiftChain>() : nullptr);
  if (LiftChain* chain = liftChain.Get()) Apply(*chain);
  if (!everyFrame) Finish();
}

void LiftChainAction::OnFrame() {
  if (LiftChain* chain = liftChain.Get()) Apply(*chain);
}
