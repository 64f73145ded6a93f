/*
 * Switches an object's machines on or off, either at once or one per frame. OnCreate collects the
 * machines and the animator, and Activate picks the immediate or the staggered path. Both paths
 * set the activated flag, which the deactivating methods require but do not clear.
 */
#include "world/props/FSMActivator.h"

#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

REFLECT_TYPE(FSMActivator, engine::Component) {
  REFLECT_FIELD(activateStaggered);
  REFLECT_FIELD_NOSAVE(fsms);
  REFLECT_FIELD_NOSAVE(spriteAnim);
  REFLECT_FIELD_NOSAVE(activated);
  REFLECT_METHOD(Activate);
  REFLECT_METHOD(ActivateStaggered);
  REFLECT_METHOD(Deactivate);
  REFLECT_METHOD(DeactivateStaggered);
}

void FSMActivator::OnCreate() {
  // Emptied first, so a repeated call does not list machines twice.
  fsms.clear();
  for (engine::Machine* machine : Object().GetAll<engine::Machine>()) fsms.emplace_back(machine);
  spriteAnim = engine::Ref<SpriteAnimator>(Object().Get<SpriteAnimator>());
}

void FSMActivator::PlayAnimation() {
  if (SpriteAnimator* animator = spriteAnim.Get()) animator->Play();
}

void FSMActivator::Activate() {
  if (activateStaggered) {
    StartRoutine(ActivateStaggered());
    return;
  }
  if (activated) return;
  for (const engine::Ref<engine::Machine>& machine : fsms) {
    if (engine::Machine* m = machine.Get()) m->SetEnabled(true);
  }
  PlayAnimation();
  activated = true;
}

engine::Routine FSMActivator::ActivateStaggered() {
  // Activate starts this routine without testing the flag, so a repeat is stopped here.
  if (activated) co_return;
  if (fsms.empty()) {
    if (spriteAnim) {
      // With no machines, the object counts as activated only if it has an animator.
      activated = true;
      PlayAnimation();
    }
    co_return;
  }
  // Set before the first wait, so a second call during the stagger ends at once.
  activated = true;
  for (const engine::Ref<engine::Machine>& machine : fsms) {
    if (engine::Machine* m = machine.Get()) m->SetEnabled(true);
    co_await engine::NextFrame{};
  }
  PlayAnimation();
}

void FSMActivator::Deactivate() {
  if (!activated) return;
  for (const engine::Ref<engine::Machine>& machine : fsms) {
    if (engine::Machine* m = machine.Get()) m->SetEnabled(false);
  }
}

engine::Routine FSMActivator::DeactivateStaggered() {
  if (!activated) co_return;
  for (const engine::Ref<engine::Machine>& machine : fsms) {
    if (engine::Machine* m = machine.Get()) m->SetEnabled(false);
    co_await engine::NextFrame{};
  }
}
