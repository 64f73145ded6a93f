#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class BoxShape;
class ParticleEmitter;
class SceneObject;
class SoundSource;
struct Contact2D;
}  // namespace engine
class RandomAudioClipTable;

// A platform that sheds dust, a falling stream and sometimes rocks when something comes down
// on its top face; then it rests for a short cooldown.
class DustyPlatform : public engine::Component {
 public:
  float inset = 0.3f;
  // Layers 16 and 18.
  int32_t dustIgnoredLayers = (1 << 16) | (1 << 18);
  engine::Ref<RandomAudioClipTable> dustFallClips;
  engine::Ref<engine::SoundSource> dustFallSourcePrefab;
  engine::Ref<engine::ParticleEmitter> dustPrefab;
  engine::Ref<engine::ParticleEmitter> rocksPrefab;
  float dustRateAreaFactor = 10.0f;
  float dustRateConstant = 5.0f;
  engine::Ref<engine::SceneObject> streamPrefab;
  engine::Vec3 streamOffset{0.0f, 0.1f, 0.01f};
  float rocksChance = 0.5f;
  float cooldownDuration = 0.45f;

  void OnCreate() override;
  void OnFrame() override;
  void OnContactBegin(const engine::Contact2D& collision) override;

 private:
  REFLECT_FRIEND;

  engine::Ref<engine::BoxShape> bodyCollider;
  float cooldownTimer = 0.0f;
  bool isRunning = false;
};
