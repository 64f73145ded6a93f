#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class ParticleEmitter;
class SceneObject;
class Shape2D;
class SoundClip;
class SoundSource;
struct Contact2D;
}  // namespace engine
class SpriteAnimator;
class TriggerEnterEvent;

// A crystal platform that flips over when the hero touches it, showing spikes on top for a
// while; a nail strike on the spikes sends it back early.
class FlipPlatform : public engine::Component {
 public:
  engine::Ref<SpriteAnimator> spriteAnimator;
  engine::Ref<engine::SoundClip> flipSound;
  engine::Ref<engine::SoundClip> flipBackSound;
  engine::Ref<engine::SoundClip> hitSound;
  engine::Ref<engine::SceneObject> strikeEffect;
  engine::Ref<engine::SceneObject> nailStrikePrefab;
  engine::Ref<engine::ParticleEmitter> crystalParticles;
  engine::Ref<engine::ParticleEmitter> crystalHitParticles;
  engine::Ref<engine::SceneObject> topSpikes;
  engine::Ref<engine::SceneObject> bottomSpikes;
  engine::Ref<TriggerEnterEvent> triggerEnter;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnContactBegin(const engine::Contact2D& collision) override;

 private:
  REFLECT_FRIEND;

  engine::Routine Idle();
  engine::Routine Flip();
  engine::Routine Jitter(float duration);
  void OnSpikesEntered(engine::Shape2D& collider, engine::SceneObject& sender);

  engine::RoutineHandle idleRoutine;
  engine::RoutineHandle flipRoutine;
  bool hitCancel = false;
  engine::Ref<engine::SoundSource> audioSource;
  // The event the handler was added to, so that it can be taken off again.
  engine::Ref<TriggerEnterEvent> subscribed;
};
