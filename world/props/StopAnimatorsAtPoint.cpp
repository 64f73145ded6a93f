/*
 * Freezes a StateAnimator by disabling it, along two paths that are subscribed in OnStart. The
 * stop event only raises `shouldStop`; OnFrame then waits until `canStop` is true as well. The
 * instant event looks at neither flag and acts inside its own handler.
 */
#include "world/props/StopAnimatorsAtPoint.h"

#include "engine/anim/StateAnimator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "foundation/EventRegister.h"

REFLECT_TYPE(StopAnimatorsAtPoint, engine::Component) {
  REFLECT_FIELD(stopEvent);
  REFLECT_FIELD(stopInstantEvent);
  REFLECT_FIELD(stopInstantHeight);
  REFLECT_FIELD_NOSAVE(canStop);
  REFLECT_FIELD_NOSAVE(shouldStop);
  REFLECT_METHOD(SetCanStop);
  REFLECT_METHOD(SetCannotStop);
}

void StopAnimatorsAtPoint::OnCreate() {
  animator = engine::Ref<engine::StateAnimator>(Object().Get<engine::StateAnimator>());
}

void StopAnimatorsAtPoint::OnStart() {
  if (EventRegister* reg = stopEvent.Get()) {
    reg->OnReceivedEvent.Add(*this, [this] {
      shouldStop = true;
      // It must reach its stopping frame even while off screen.
      if (engine::StateAnimator* a = animator.Get()) a->cullingMode = engine::AnimCullingMode::AlwaysAnimate;
    });
  }
  if (EventRegister* reg = stopInstantEvent.Get()) {
    reg->OnReceivedEvent.Add(*this, [this] {
      if (engine::StateAnimator* a = animator.Get()) a->SetEnabled(false);
      // Only the local y is replaced, so the height counts from the parent, and x and z stay as
      // they were.
      engine::Vec3 local = Transform().LocalPosition();
      local.y = stopInstantHeight;
      Transform().SetLocalPosition(local);
    });
  }
}

void StopAnimatorsAtPoint::OnFrame() {
  engine::StateAnimator* a = animator.Get();
  // Request and permission may arrive in either order. A stop uses up both, so an animator enabled
  // again runs on until both are given anew.
  if (!shouldStop || !canStop || a == nullptr || !a->Enabled()) return;
  a->SetEnabled(false);
  shouldStop = false;
  canStop = false;
}
