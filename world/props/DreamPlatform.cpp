/*
 * Shows and hides the platform by playing an animator state and a sound, with the visible flag
 * turning repeated calls into no-ops. With showOnEnable each enable calls Show and no trigger is
 * subscribed; otherwise entering the inner area shows it and leaving the outer one hides it.
 * Between the two areas the state holds, so stepping back and forth over the inner edge does not
 * toggle it.
 */
#include "world/props/DreamPlatform.h"

#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Extensions.h"
#include "world/triggers/TriggerEnterEvent.h"

REFLECT_TYPE(DreamPlatform, engine::Component) {
  REFLECT_FIELD(outerCollider);
  REFLECT_FIELD(innerCollider);
  REFLECT_FIELD(animator);
  REFLECT_FIELD(activateSound);
  REFLECT_FIELD(deactivateSound);
  REFLECT_FIELD(visible);
  REFLECT_FIELD(showOnEnable);
  REFLECT_METHOD(Show);
  REFLECT_METHOD(Hide);
}

namespace {
constexpr float PitchMin = 0.85f;
constexpr float PitchMax = 1.15f;
}  // namespace

void DreamPlatform::OnCreate() {
  audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
}

void DreamPlatform::OnEnable() {
  if (showOnEnable) Show();
}

void DreamPlatform::OnStart() {
  if (showOnEnable) return;
  if (TriggerEnterEvent* inner = innerCollider.Get()) {
    inner->OnTriggerEntered.Add(*this, &DreamPlatform::OnInnerEntered);
    // Remembered so that OnDestroy unsubscribes from this same trigger even if the public field is
    // changed later.
    subscribedInner_ = innerCollider;
  }
  if (TriggerEnterEvent* outer = outerCollider.Get()) {
    outer->OnTriggerExited.Add(*this, &DreamPlatform::OnOuterExited);
    subscribedOuter_ = outerCollider;
  }
}

void DreamPlatform::OnDestroy() {
  if (TriggerEnterEvent* inner = subscribedInner_.Get()) inner->OnTriggerEntered.Remove(*this, &DreamPlatform::OnInnerEntered);
  if (TriggerEnterEvent* outer = subscribedOuter_.Get()) outer->OnTriggerExited.Remove(*this, &DreamPlatform::OnOuterExited);
}

void DreamPlatform::OnInnerEntered(engine::Shape2D&, engine::SceneObject&) { Show(); }

void DreamPlatform::OnOuterExited(engine::Shape2D&, engine::SceneObject&) { Hide(); }

void DreamPlatform::Show() {
  // visible is also a reflected setting: a platform set up as visible ignores Show, with its
  // animation and sound, until it has been hidden once.
  if (visible) return;
  if (engine::StateAnimator* a = animator.Get()) a->Play("Show");
  Extensions::PlayOnSource(activateSound, audioSource.Get(), PitchMin, PitchMax);
  visible = true;
}

void DreamPlatform::Hide() {
  if (!visible) return;
  if (engine::StateAnimator* a = animator.Get()) a->Play("Hide");
  Extensions::PlayOnSource(deactivateSound, audioSource.Get(), PitchMin, PitchMax);
  visible = false;
}
