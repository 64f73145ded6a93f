#include "combat/WalkerAction.h"

#include "combat/Walker.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(WalkerAction, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(everyFrame);
}

void WalkerAction::Reset() {
  target = engine::OwnerObject();
  everyFrame = false;
}

void WalkerAction::OnEnter() {
  engine::SceneObject* object = FSMUtility::GetSafe(target, *this);
  if (object == nullptr) {
    walker = engine::Ref<Walker>();
  } else {
    walker = engine::Ref<Walker>(object->Get<Walker>());
    if (walker.IsAlive()) Apply(*walker);
  }
  if (!everyFrame) Finish();
}

void WalkerAction::OnFrame() {
  if (walker.IsAlive()) Apply(*walker);
}
