/*
 * Samples the body's speed and the object's displacement every few physics steps, then uses the
 * latest sample at a contact to set a reflected velocity. OnContactBegin therefore works from
 * stored values, not from the body's velocity at that moment. StopBounce halts both the sampling
 * and the response. Sound, animation, machine event and OnBounce listeners follow the velocity
 * change, in that order.
 */
#include "world/props/ObjectBounce.h"

#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Collision2DUtils.h"
#include "foundation/FSMUtility.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

REFLECT_TYPE(ObjectBounce, engine::Component) {
  REFLECT_FIELD(bounceFactor);
  REFLECT_FIELD(speedThreshold);
  REFLECT_FIELD(playSound);
  REFLECT_FIELD(clips);
  REFLECT_FIELD(chanceToPlay);
  REFLECT_FIELD(pitchMin);
  REFLECT_FIELD(pitchMax);
  REFLECT_FIELD(playAnimationOnBounce);
  REFLECT_FIELD(animationName);
  REFLECT_FIELD(animPause);
  REFLECT_FIELD(sendFSMEvent);
  REFLECT_FIELD_NOSAVE(bouncing);
  REFLECT_METHOD(StopBounce);
  REFLECT_METHOD(StartBounce);
  REFLECT_METHOD(SetBounceFactor);
  REFLECT_METHOD(SetBounceAnimation);
}

namespace {

engine::Vec2 Normalised(engine::Vec2 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  // A near-zero vector gives zero instead of a division by almost nothing. A zero direction of
  // travel then ends in a zero rebound velocity.
  if (length <= 1e-5f) return {0.0f, 0.0f};
  return {v.x / length, v.y / length};
}

}  // namespace

void ObjectBounce::OnEnable() {
  // The first sample measures from here, not from the origin (a pooled copy starts anywhere).
  const engine::Vec3 position = Transform().Position();
  lastPos = {position.x, position.y};
}

void ObjectBounce::OnStart() {
  rb = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>());
  audio = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
  animator = engine::Ref<SpriteAnimator>(Object().Get<SpriteAnimator>());
  // The machine is looked up only here, so turning sendFSMEvent on later sends nothing.
  if (sendFSMEvent) fsm = engine::Ref<engine::Machine>(FSMUtility::GetFSM(&Object()));
}

void ObjectBounce::OnPhysicsStep() {
  if (!bouncing) return;
  // Three steps only count and the fourth takes the sample. velocity is thus the displacement
  // since the previous sample, not a rate per second, and the rebound uses only its direction.
  if (stepCounter < 3) {
    ++stepCounter;
    return;
  }
  stepCounter = 0;
  const engine::Vec3 position = Transform().Position();
  const engine::Vec2 now{position.x, position.y};
  velocity = {now.x - lastPos.x, now.y - lastPos.y};
  lastPos = now;
  if (const engine::Body2D* body = rb.Get()) {
    const engine::Vec2 v = body->Velocity();
    speed = std::sqrt(v.x * v.x + v.y * v.y);
  } else {
    speed = 0.0f;
  }
}

void ObjectBounce::OnFrame() {
  if (animTimer > 0.0f) animTimer -= engine::Time::Delta();
}

void ObjectBounce::OnContactBegin(const engine::Contact2D& collision) {
  engine::Body2D* body = rb.Get();
  if (body == nullptr || body->Type() == engine::BodyType2D::Kinematic || !bouncing || !(speed > speedThreshold)) {
    return;
  }
  const engine::Vec2 n = Collision2DUtils::GetSafeContact(collision).Normal;
  const engine::Vec2 d = Normalised(velocity);
  const float along = n.x * d.x + n.y * d.y;
  // Mirrors the travel about the contact normal: d (0.6, -0.8) with n (0, 1) gives along -0.8 and
  // r (0.6, 0.8).
  const engine::Vec2 r = Normalised({d.x - 2.0f * along * n.x, d.y - 2.0f * along * n.y});
  // A speed of 10 with a factor of 0.5 rebounds at 4 to 6.
  const float rebound = speed * bounceFactor * engine::Random::Float(0.8f, 1.2f);
  body->SetVelocity({r.x * rebound, r.y * rebound});

  if (playSound) {
    chooser = engine::Random::Int(1, 100);
    if (!clips.empty()) {
      const auto& clip = clips[static_cast<size_t>(engine::Random::Int(0, static_cast<int>(clips.size())))];
      // chooser is at least 1, so a chance of 0 never plays and 100 always passes.
      if (chanceToPlay >= chooser && audio) {
        audio->pitch = engine::Random::Float(pitchMin, pitchMax);
        audio->PlayOnce(clip);
      }
    }
  }
  if (playAnimationOnBounce && animTimer <= 0.0f) {
    if (animator) animator->PlayFromFrame(animationName, 0);
    // The pause restarts even without an animator. Contacts during it still rebound and sound, but
    // do not restart the animation.
    animTimer = animPause;
  }
  if (sendFSMEvent && fsm) fsm->SendEvent("BOUNCE");
  OnBounce.Raise();
}
