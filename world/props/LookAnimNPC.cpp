/*
 * Turns a character left or right to face a target that the enter and exit detectors set and
 * clear. OnFrame works out the wanted side, starts the matching turn clip and stores its finish
 * time; until then no new side is considered. With no target the character goes back to its
 * default side.
 */
#include "world/props/LookAnimNPC.h"

#include <cmath>

#include "engine/core/Destroy.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Extensions.h"
#include "foundation/SpriteAnimation/SpriteAnimationClip.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "world/triggers/TriggerEnterEvent.h"

REFLECT_ENUM(LookAnimNPC::AnimState, "LookAnimNPC.AnimState") {
  REFLECT_ENUM_VALUE(Left);
  REFLECT_ENUM_VALUE(TurningLeft);
  REFLECT_ENUM_VALUE(Right);
  REFLECT_ENUM_VALUE(TurningRight);
}

REFLECT_TYPE(LookAnimNPC, engine::Component) {
  REFLECT_FIELD(leftAnim);
  REFLECT_FIELD(rightAnim);
  REFLECT_FIELD(defaultLeft);
  REFLECT_FIELD(centreOffset);
  REFLECT_FIELD(limitZ);
  REFLECT_FIELD(enterDetector);
  REFLECT_FIELD(exitDetector);
  REFLECT_FIELD_NOSAVE(target);
  REFLECT_FIELD_NOSAVE(state);
  REFLECT_FIELD_NOSAVE(turnFinishTime);
  REFLECT_FIELD_NOSAVE(isTurning);
}

void LookAnimNPC::OnCreate() {
  anim = engine::Ref<SpriteAnimator>(Object().Get<SpriteAnimator>());
  if (!anim) engine::Log::Error(engine::Format("No sprite animator found on {0}", Object().name), &Object());
}

void LookAnimNPC::OnStart() {
  // A limit of zero or less turns this check off. With limitZ 1, a character at z 1.5 is 1.496
  // away from 0.004, so the component is removed before it subscribes to anything.
  if (limitZ > 0.0f && std::fabs(Transform().Position().z - 0.004f) > limitZ) {
    engine::Destroy(*this);
    return;
  }
  state = defaultLeft ? AnimState::Left : AnimState::Right;
  if (SpriteAnimator* a = anim.Get()) {
    const std::string& name = defaultLeft ? leftAnim : rightAnim;
    // Starts the turn clip on its last frame, so the character appears already turned; a clip of 8
    // frames starts at 7. The empty check keeps the index from becoming -1.
    if (const SpriteAnimationClip* clip = a->GetClipByName(name); clip != nullptr && !clip->frames.empty()) {
      a->PlayFromFrame(name, static_cast<int>(clip->frames.size()) - 1);
    }
  }
  if (TriggerEnterEvent* enter = enterDetector.Get()) enter->OnTriggerEntered.Add(*this, &LookAnimNPC::OnEntered);
  if (TriggerEnterEvent* exit = exitDetector.Get()) exit->OnTriggerExited.Add(*this, &LookAnimNPC::OnExited);
}

void LookAnimNPC::OnDestroy() {
  if (TriggerEnterEvent* enter = enterDetector.Get()) enter->OnTriggerEntered.Remove(*this, &LookAnimNPC::OnEntered);
  if (TriggerEnterEvent* exit = exitDetector.Get()) exit->OnTriggerExited.Remove(*this, &LookAnimNPC::OnExited);
}

void LookAnimNPC::OnEntered(engine::Shape2D& collider, engine::SceneObject&) {
  target = engine::Ref<engine::Transform>(&collider.Transform());
}

// Whichever collider leaves, the target is cleared, even if another one had set it.
void LookAnimNPC::OnExited(engine::Shape2D&, engine::SceneObject&) { target = nullptr; }

void LookAnimNPC::OnFrame() {
  if (isTurning) {
    if (engine::Time::Now() >= turnFinishTime) {
      isTurning = false;
      state = state == AnimState::TurningLeft ? AnimState::Left : AnimState::Right;
    }
    // Also returns on the frame a turn ends, so a turn back starts on the next frame at the
    // earliest.
    return;
  }
  bool wantLeft = defaultLeft;
  if (const engine::Transform* t = target.Get()) {
    // The scale's sign enters the test, so a mirrored character still faces the right way.
    const float offset = t->Position().x - (Transform().Position().x + centreOffset);
    // At x 10 with centreOffset 0.5, a target at 10.2 gives -0.3: left at scale 1, right at scale
    // -1. An offset of exactly 0 means right.
    wantLeft = offset * Transform().LocalScale().x < 0.0f;
  }
  SpriteAnimator* a = anim.Get();
  if (state == AnimState::Right && wantLeft) {
    state = AnimState::TurningLeft;
    isTurning = true;
    // Without an animator the turn lasts no time and the state settles on the next frame.
    turnFinishTime = engine::Time::Now() + (a != nullptr ? Extensions::PlayAnimGetTime(*a, leftAnim) : 0.0f);
  } else if (state == AnimState::Left && !wantLeft) {
    state = AnimState::TurningRight;
    isTurning = true;
    turnFinishTime = engine::Time::Now() + (a != nullptr ? Extensions::PlayAnimGetTime(*a, rightAnim) : 0.0f);
  }
}
