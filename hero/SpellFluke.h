#pragma once

#include <string>

#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "presentation/audio/AudioEventRandom.h"

namespace engine {
class Body2D;
class Renderer;
class Shape2D;
}  // namespace engine
class ObjectBounce;
class SpriteAnimator;
class SpriteFlash;
class TriggerEnterEvent;

// One small flying creature of a hero spell: flies as a body turned along its flight, flops
// after a bounce, damages the first enemy its damager touches and bursts, or bursts by itself
// after two to three seconds. Pooled; hands itself back 1 s after bursting.
class SpellFluke : public engine::Component {
 public:
  std::string airAnim = "Air";
  std::string flopAnim = "Flop";
  engine::Ref<TriggerEnterEvent> damager;
  engine::Ref<engine::SceneObject> splatEffect;
  engine::Ref<engine::SoundSource> audioPlayerPrefab;
  AudioEventRandom splatSounds;
  float lifeEndTime = 0.0f;
  int damage = 0;
  bool hasBounced = false;
  bool hasBurst = false;

  engine::Ref<SpriteAnimator> animator;
  engine::Ref<engine::Renderer> meshRenderer;
  engine::Ref<engine::Body2D> body;
  engine::Ref<SpriteFlash> spriteFlash;
  engine::Ref<ObjectBounce> objectBounce;

  // Damages `target` (or, when it takes no damage itself, up to `upwardRecursionAmount` of its
  // parents) and bursts when `burst` is set.
  void DoDamage(engine::SceneObject* target, int upwardRecursionAmount, bool burst);
  void Burst();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void OnDamagerEntered(engine::Shape2D& collider, engine::SceneObject& sender);
  void OnBounce();
  engine::Routine BurstSequence();

  engine::Ref<TriggerEnterEvent> subscribedDamager;
  engine::Ref<ObjectBounce> subscribedBounce;
};
