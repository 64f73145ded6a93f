#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class ParticleEmitter;
class SceneObject;
class SoundSource;
struct Contact2D;
}  // namespace engine

// A two-part platform that dips briefly when something lands on it: its parts sink for 0.12 s
// and rise back over the next 0.12 s. Landings during the dip are ignored.
class LiftPlatform : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> part1;
  engine::Ref<engine::SceneObject> part2;
  engine::Ref<engine::ParticleEmitter> dustParticle;
  engine::Ref<engine::SoundSource> audioSource;

  // 0 resting, 1 pressed (sinking), 2 dipped (rising).
  int State() const { return state; }

  void OnStart() override;
  void OnFrame() override;
  void OnContactBegin(const engine::Contact2D& collision) override;

 private:
  REFLECT_FRIEND;

  void PlacePartsAt(float depth);

  float part1_start_y = 0.0f;
  float part2_start_y = 0.0f;
  int state = 0;
  float timer = 0.0f;
};
