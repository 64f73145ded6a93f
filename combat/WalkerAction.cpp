#include "combat/WalkerAction.h"

#include "engine/reflect/Reflect.h"

// The fields live in the template base: their types are named so the member pointers convert.
REFLECT_ACTION(WalkerAction, engine::Action) {
  reflect.Field<engine::OwnerObject>("target", &Self::target);
  reflect.Field<bool>("everyFrame", &Self::everyFrame);
}

void WalkerAction::Reset() {
  target = engine::OwnerObject();
  everyFrame = false;
}
