#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "presentation/audio/AudioEventRandom.h"

namespace engine {
class Body2D;
class CircleShape;
class ParticleEmitter;
class SceneObject;
class SoundSource;
class SpriteDraw;
}  // namespace engine

// A pooled jar that drops from `spawnY`, breaks at `breakY` with a camera shake and releases
// its enemy with the given hit points; it runs once per enabling and returns to the pool.
class SpawnJarControl final : public engine::Component {
 public:
  float spawnY = 106.52f;  // world y
  float breakY = 94.55f;   // world y
  engine::Ref<engine::ParticleEmitter> readyDust;
  engine::Ref<engine::ParticleEmitter> dustTrail;
  engine::Ref<engine::ParticleEmitter> ptBreakS;
  engine::Ref<engine::ParticleEmitter> ptBreakL;
  engine::Ref<engine::SceneObject> strikeNailR;
  AudioEventRandom breakSound;
  engine::Ref<engine::SoundSource> audioSourcePrefab;
  engine::Ref<engine::SceneObject> enemyToSpawn;
  int32_t enemyHealth = 0;
  engine::Ref<engine::CircleShape> col;
  engine::Ref<engine::Body2D> body;
  engine::Ref<engine::SpriteDraw> sprite;

  void SetEnemySpawn(engine::Ref<engine::SceneObject> prefab, int32_t health);

  void OnCreate() override;
  void OnEnable() override;

 private:
  engine::Routine JarRoutine();
  void Break();
  void SetCollider(bool on);
  void SetSpriteShown(bool shown);
};
