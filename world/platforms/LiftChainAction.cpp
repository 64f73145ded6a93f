#include "world/platforms/LiftChainAction.h"

#include "engine/reflect/Reflect.h"

// The fields live in the template base: their types are named so the member pointers convert.
REFLECT_ACTION(LiftChainAction, engine::Action) {
  reflect.Field<engine::OwnerObject>("target", &Self::target);
  reflect.Field<bool>("everyFrame", &Self::everyFrame);
}

void LiftChainAction::Reset() {
  target = engine::OwnerObject();
  everyFrame = false;
}
