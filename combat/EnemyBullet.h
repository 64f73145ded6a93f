#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "presentation/audio/AudioEvent.h"

class SpriteAnimator;

namespace engine {
class Body2D;
class Shape2D;
class SoundSource;
class Transform;
}  // namespace engine

// A pooled physics bullet that faces and stretches along its flight and bursts once per use:
// on a solid collision, on touching the hero's hurt box or when a shield strikes it. The burst
// plays "Impact" with its sound and hands the bullet back to the pool. It deals no damage.
class EnemyBullet final : public engine::Component {
 public:
  float scaleMin = 1.15f;
  float scaleMax = 1.45f;
  float scale = 0.0f;
  float stretchFactor = 1.2f;  // hundredths per unit of speed
  float stretchMinX = 0.75f;
  float stretchMaxY = 1.75f;
  engine::Ref<engine::SoundSource> audioSourcePrefab;
  AudioEvent impactSound;
  // Flying; cleared by the first burst so that no second contact bursts it again.
  bool active = false;
  engine::Ref<engine::Body2D> body;
  engine::Ref<SpriteAnimator> anim;
  engine::Ref<engine::Shape2D> col;

  // Bursts against a shield at `shield`, away from it.
  void OrbitShieldHit(engine::Ref<engine::Transform> shield);

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnContactBegin(const engine::Contact2D& collision) override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  void Burst(engine::Vec2 normal, bool rotate);
  engine::Routine BurstRoutine(engine::Vec2 normal, bool rotate);
};
