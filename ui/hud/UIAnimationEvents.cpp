/*
 * Turns two reflected methods, AnimateIn and AnimateOut, into a pair of opposing animator
 * triggers. OnCreate fills in the animator from the same object when none was assigned, and
 * OnEnable looks up the UI manager by tag. Without an animator, either call only writes its log
 * line.
 */
#include "ui/hud/UIAnimationEvents.h"

#include "engine/anim/StateAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "ui/menus/UIManager.h"

REFLECT_TYPE(UIAnimationEvents, engine::Component) {
  REFLECT_FIELD(animator);
  REFLECT_FIELD(ui);
  REFLECT_METHOD(AnimateIn);
  REFLECT_METHOD(AnimateOut);
}

void UIAnimationEvents::OnCreate() {
  if (!animator) animator = engine::Ref<engine::StateAnimator>(Object().Get<engine::StateAnimator>());
}

void UIAnimationEvents::OnEnable() {
  if (ui) return;
  if (engine::SceneObject* holder = engine::World::FindWithTag("UIManager")) {
    ui = engine::Ref<UIManager>(holder->Get<UIManager>());
  }
  if (!ui) engine::Log::Error(Object().name + " could not find a UI Manager in this scene", &Object());
}

void UIAnimationEvents::AnimateIn() {
  engine::Log::Info(Object().name + " animate in called.", &Object());
  if (engine::StateAnimator* target = animator.Get()) {
    // The opposite trigger is cleared first, so a hide still pending cannot act after this show;
    // AnimateOut mirrors it.
    target->ClearTrigger("hide");
    target->SetTrigger("show");
  }
}

void UIAnimationEvents::AnimateOut() {
  engine::Log::Info(Object().name + " animate out called.", &Object());
  if (engine::StateAnimator* target = animator.Get()) {
    target->ClearTrigger("show");
    target->SetTrigger("hide");
  }
}
