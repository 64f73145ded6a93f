#pragma once

#include <cstdint>
#include <vector>

#include "bossrush/IBossStatueToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"

namespace engine {
class ParticleEmitter;
class SceneObject;
class Shape2D;
class Transform;
}  // namespace engine
class BossStatue;
class ColorFader;

// The version switch of a statue hit with the dream attack: the figure stays, and a set of
// glowing pieces and particles lights up while the alternate version is in use.
class BossStatueDreamToggle : public engine::Component, public IBossStatueToggle {
 public:
  // Holds the glowing pieces and their colour faders.
  engine::Ref<engine::SceneObject> litPieces;
  // Run while the alternate version is in use.
  std::vector<engine::Ref<engine::ParticleEmitter>> particles;
  engine::Ref<engine::SceneObject> dreamImpactPrefab;
  engine::Vec3 dreamImpactScale{4.0f, 4.0f, 1.0f};
  engine::Ref<engine::Transform> dreamImpactPoint;
  bool canToggle = true;
  // The faders under litPieces, inactive ones included.
  std::vector<engine::Ref<ColorFader>> colorFaders;
  // Fade-downs still running.
  int32_t waitingForFade = 0;
  engine::Ref<engine::SceneObject> dreamBurstEffectPrefab;
  engine::Ref<engine::SceneObject> dreamBurstEffectOffPrefab;
  engine::Ref<engine::Transform> dreamBurstSpawnPoint;
  engine::Ref<engine::SceneObject> dreamBurstEffect;
  engine::Ref<engine::SceneObject> dreamBurstEffectOff;
  engine::Ref<BossStatue> bossStatue;

  void SetOwner(BossStatue* statue) override;
  // False: the alternate version is locked, and the toggle is hidden.
  void SetState(bool value) override;
  // Lights the pieces for the alternate version, or dims them and hides them once every fader
  // has faded down.
  engine::Routine Fade(bool usingDreamVersion);

  void OnEnable() override;
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  void CollectFaders();
  void SetEmitting(bool value, bool clear);

  bool fadersCollected_ = false;
};
