#pragma once

#include <vector>

#include "combat/IHitResponder.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class ParticleEmitter;
class Shape2D;
class SoundSource;
class StateAnimator;
}  // namespace engine
class RandomAudioClipTable;

// An animator tuft: any contact plays its push state, any damaging hit kills it. Its per-frame
// call only runs the particle timer after a cut; a fresh tuft switches itself off in its first
// frame, while contacts and hits still reach it.
class Grass final : public engine::Component, public IHitResponder {
 public:
  bool isInfectable = false;
  float inertBackgroundThreshold = 1.8f;
  float inertForegroundThreshold = -1.8f;
  engine::Color infectedColor{1.0f, 0.54901963f, 0.21176471f, 1.0f};
  bool preventPushAnimation = false;
  engine::Ref<engine::SceneObject> slashImpactPrefab;
  float slashImpactRotationMin = 340.0f;
  float slashImpactRotationMax = 380.0f;
  float slashImpactScale = 0.6f;
  engine::Ref<engine::SceneObject> infectedCutPrefab0;
  engine::Ref<engine::SceneObject> infectedCutPrefab1;
  engine::Ref<engine::SceneObject> cutPrefab0;
  engine::Ref<engine::SceneObject> cutPrefab1;
  engine::Ref<engine::ParticleEmitter> childParticleSystem;
  float childParticleSystemDuration = 5.0f;
  engine::Ref<RandomAudioClipTable> pushAudioClipTable;
  engine::Ref<RandomAudioClipTable> cutAudioClipTable;

  // Every live tuft; made afresh by a start-up hook.
  static inline std::vector<engine::Ref<Grass>> grasses;
  static void Init();

  bool IsInfected() const noexcept { return isInfected; }
  bool IsCut() const noexcept { return isCut; }

  void Push(bool isAllGrass);
  static void PushAll();
  void Hit(HitInstance damageInstance) override;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  engine::Ref<engine::StateAnimator> animator;
  engine::Ref<engine::Shape2D> bodyCollider;
  engine::Ref<engine::SoundSource> audioSource;
  bool isInfected = false;
  bool isCut = false;
  float childParticleSystemTimer = 0.0f;
};
