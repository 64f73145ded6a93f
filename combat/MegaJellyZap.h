#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "presentation/audio/AudioEvent.h"

class ColorFader;
class SpriteAnimator;

namespace engine {
class CircleShape;
class MeshDraw;
class ParticleEmitter;
class SoundSource;
}  // namespace engine

// A timed electric zap. The single zap fades up, strikes for a second, fades down and goes
// back to the pool (2.5 s); the multi zap turns at random, shows its wind-up, strikes and ends
// on its clips, then deactivates itself without going back to the pool.
class MegaJellyZap final : public engine::Component {
 public:
  enum class Type : int32_t { Zap = 0, MultiZap = 1 };

  Type type = Type::Zap;
  engine::Ref<engine::ParticleEmitter> ptAttack;
  engine::Ref<engine::ParticleEmitter> ptAntic;
  engine::Ref<engine::SoundSource> audioSourcePrefab;
  AudioEvent zapBugPt1;
  AudioEvent zapBugPt2;
  engine::Ref<SpriteAnimator> anim;
  engine::Ref<engine::MeshDraw> animMesh;
  engine::Ref<engine::CircleShape> col;
  engine::Ref<ColorFader> fade;
  engine::RoutineHandle routine;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ZapSequence();
  engine::Routine MultiZapSequence();
  void SetCollider(bool on);
  void SetMeshShown(bool shown);
};
