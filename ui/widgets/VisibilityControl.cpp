/*
 * Turns Reveal and Hide calls into animator triggers. OnCreate looks up the animator and logs an
 * error if there is none; both calls then do nothing.
 */
#include "ui/widgets/VisibilityControl.h"

#include "engine/anim/StateAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ENUM(VisibilityControl::ControlType, "VisibilityControl.ControlType") {
  REFLECT_ENUM_VALUE(SHOW_AND_HIDE);
  REFLECT_ENUM_VALUE(HIDE_ONLY);
}

REFLECT_TYPE(VisibilityControl, engine::Component) {
  REFLECT_FIELD(controlType);
  REFLECT_METHOD(Reveal);
  REFLECT_METHOD(Hide);
}

void VisibilityControl::OnCreate() {
  myAnimator = engine::Ref<engine::StateAnimator>(Object().Get<engine::StateAnimator>());
  if (myAnimator.Get() == nullptr) {
    engine::Log::Error(
        "VisibilityControl: This UI object does not have an animator component attached. Attach an animator or "
        "remove the VisibilityControl component.",
        this);
  }
}

void VisibilityControl::Reveal() {
  engine::StateAnimator* animator = myAnimator.Get();
  // A HIDE_ONLY object ignores Reveal, while Hide works for both control types.
  if (controlType != ControlType::SHOW_AND_HIDE || animator == nullptr) return;
  // The opposite trigger is cleared first, so a hide still waiting in the animator cannot fire
  // after this show. Hide does the same the other way round.
  animator->ClearTrigger("hide");
  animator->SetTrigger("show");
}

void VisibilityControl::Hide() {
  engine::StateAnimator* animator = myAnimator.Get();
  if (animator == nullptr) return;
  animator->ClearTrigger("show");
  animator->SetTrigger("hide");
}
