/*
 * Alternates between two routines: Idle loops the resting and glimmer clips, and a touch by the
 * player replaces it with Flip, which shakes, turns the platform over, waits and turns it back
 * before starting Idle again. Flip swaps the active spikes and runs Jitter alongside its first
 * wait. Control reaches a waiting Flip through hitCancel, which OnSpikesEntered sets from the
 * trigger event and Flip polls every frame. OnStart adds that listener and OnDestroy takes it off.
 */
#include "world/platforms/FlipPlatform.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

#include "foundation/Extensions.h"
#include "foundation/ObjectPool.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "presentation/GameCameras.h"
#include "world/platforms/PlatformSound.h"
#include "world/triggers/TriggerEnterEvent.h"

REFLECT_TYPE(FlipPlatform, engine::Component) {
  REFLECT_FIELD(spriteAnimator);
  REFLECT_FIELD(flipSound);
  REFLECT_FIELD(flipBackSound);
  REFLECT_FIELD(hitSound);
  REFLECT_FIELD(strikeEffect);
  REFLECT_FIELD(nailStrikePrefab);
  REFLECT_FIELD(crystalParticles);
  REFLECT_FIELD(crystalHitParticles);
  REFLECT_FIELD(topSpikes);
  REFLECT_FIELD(bottomSpikes);
  REFLECT_FIELD(triggerEnter);
}

namespace {

constexpr float GlimmerWaitMin = 2.0f;
constexpr float GlimmerWaitMax = 5.0f;
constexpr float ShakeTime = 0.5f;
constexpr float FlipPlatformDownTime = 4.0f;
constexpr float JitterRange = 0.1f;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void FlipPlatform::OnCreate() { audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>()); }

void FlipPlatform::OnStart() {
  idleRoutine = StartRoutine(Idle());
  if (engine::SceneObject* spikes = topSpikes.Get()) {
    // With topSpikes set, the reporter found on the spikes replaces whatever triggerEnter held.
    triggerEnter = engine::Ref<TriggerEnterEvent>(spikes->Get<TriggerEnterEvent>());
  }
  if (TriggerEnterEvent* reporter = triggerEnter.Get()) {
    reporter->OnTriggerEntered.Add(*this, &FlipPlatform::OnSpikesEntered);
    // Kept apart from triggerEnter, a reflected public field that may change later; removal must
    // go to the reporter that was subscribed to.
    subscribed = triggerEnter;
  }
}

void FlipPlatform::OnDestroy() {
  // The reporter holds plain listeners: one that outlives the platform must forget it.
  if (TriggerEnterEvent* reporter = subscribed.Get())
    reporter->OnTriggerEntered.Remove(*this, &FlipPlatform::OnSpikesEntered);
  subscribed = engine::Ref<TriggerEnterEvent>();
}

void FlipPlatform::OnSpikesEntered(engine::Shape2D& collider, engine::SceneObject& /*sender*/) {
  if (collider.Object().tag == "Nail Attack") hitCancel = true;
}

void FlipPlatform::OnContactBegin(const engine::Contact2D& collision) {
  const engine::SceneObject* other = collision.OtherObject();
  if (other == nullptr || other->tag != "Player") return;
  if (idleRoutine) {
    // Idle never ends by itself and would play its clips over those of the flip.
    StopRoutine(idleRoutine);
    idleRoutine = engine::RoutineHandle();
  }
  // A touch during a running flip, the spiked time included, neither restarts nor prolongs it.
  if (!flipRoutine.IsRunning()) flipRoutine = StartRoutine(Flip());
}

engine::Routine FlipPlatform::Idle() {
  while (true) {
    if (SpriteAnimator* animator = spriteAnimator.Get()) animator->Play("Idle Up");
    // This wait is at least 2 s, so the endless loop suspends on every pass even when there is no
    // animator and glimmer stays 0.
    co_await engine::WaitSeconds(engine::Random::Float(GlimmerWaitMin, GlimmerWaitMax));
    float glimmer = 0.0f;
    if (SpriteAnimator* animator = spriteAnimator.Get()) glimmer = Extensions::PlayAnimGetTime(*animator, "Glimmer Up");
    co_await engine::WaitSeconds(glimmer);
  }
}

engine::Routine FlipPlatform::Flip() {
  platformsound::PlaySound(audioSource.Get(), flipSound);
  if (SpriteAnimator* animator = spriteAnimator.Get()) animator->Play("Shake Up");
  SetActive(strikeEffect, true);
  // Not awaited: the jitter runs beside the wait below, and both last 0.5 s.
  StartRoutine(Jitter(ShakeTime));
  co_await engine::WaitSeconds(ShakeTime);

  if (engine::ParticleEmitter* particles = crystalParticles.Get()) particles->Play();
  // The turn is split into two clips so that the crystal particles play only during the first.
  if (SpriteAnimator* animator = spriteAnimator.Get()) co_await Extensions::PlayAnimWait(*animator, "Flip Down 1");
  if (engine::ParticleEmitter* particles = crystalParticles.Get()) particles->Stop(true);
  if (SpriteAnimator* animator = spriteAnimator.Get()) co_await Extensions::PlayAnimWait(*animator, "Flip Down 2");

  // The spikes change over only once the turn has finished, so the top ones are not active during
  // the shake or the turn.
  SetActive(topSpikes, true);
  SetActive(bottomSpikes, false);
  if (SpriteAnimator* animator = spriteAnimator.Get()) animator->Play("Idle Down");
  // A strike before the spikes were up does not count.
  hitCancel = false;

  // Ends after 4 s of summed frame time or on the first check that finds a strike.
  for (float waited = 0.0f; waited < FlipPlatformDownTime; waited += engine::Time::Delta()) {
    if (hitCancel) break;
    co_await engine::NextFrame{};
  }

  // Read after the loop, so a strike that arrives during the last waited frame still counts as a
  // hit even though the time has run out.
  const bool hit = hitCancel;
  if (hit) {
    if (engine::SceneObject* strike = nailStrikePrefab.Get()) ObjectPool::Spawn(strike, Transform().Position());
    if (engine::ParticleEmitter* particles = crystalHitParticles.Get()) particles->Play();
    platformsound::PlaySound(audioSource.Get(), hitSound);
    if (GameCameras* cameras = GameCameras::instance()) {
      if (engine::Machine* shake = cameras->cameraShakeFSM.Get()) shake->SendEvent("EnemyKillShake");
    }
  }

  platformsound::PlaySound(audioSource.Get(), flipBackSound);
  if (SpriteAnimator* animator = spriteAnimator.Get()) {
    // Only the first clip depends on the hit; the second is shared by both ways back.
    co_await Extensions::PlayAnimWait(*animator, hit ? "Flip Up 1N" : "Flip Up 1");
  }
  if (SpriteAnimator* animator = spriteAnimator.Get()) co_await Extensions::PlayAnimWait(*animator, "Flip Up 2");

  // Until this point the top spikes stay active, through both clips of the turn back.
  SetActive(topSpikes, false);
  SetActive(bottomSpikes, true);
  // Emptied before Idle starts, so the next touch finds no flip running and can begin a new one.
  flipRoutine = engine::RoutineHandle();
  idleRoutine = StartRoutine(Idle());
}

engine::Routine FlipPlatform::Jitter(float duration) {
  SpriteAnimator* animator = spriteAnimator.Get();
  if (animator == nullptr) co_return;
  const engine::Ref<engine::Transform> sprite(&animator->Transform());
  // Each offset is taken from this fixed point, not from the last position, so the sprite stays
  // within 0.1 of it and does not wander.
  const engine::Vec3 rest = sprite->Position();
  for (float elapsed = 0.0f; elapsed < duration; elapsed += engine::Time::Delta()) {
    // The sprite may be destroyed between frames, so the handle is resolved again after each wait.
    engine::Transform* t = sprite.Get();
    if (t == nullptr) co_return;
    t->SetPosition(engine::Vec3(rest.x + engine::Random::Float(-JitterRange, JitterRange), rest.y, rest.z));
    co_await engine::NextFrame{};
  }
  // The last random offset would otherwise remain after the shake.
  if (engine::Transform* t = sprite.Get()) t->SetPosition(rest);
}
