#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class ParticleEmitter;
class Shape2D;
class SoundSource;
class SpriteDraw;
}  // namespace engine
class BasicSpriteAnimator;
class RandomAudioClipTable;
class SpriteAnimator;

// A plant or similar prop that shakes once, with particles and a sound, when the hero touches
// it. Touches during a shake are ignored.
class TouchShake final : public engine::Component {
 public:
  engine::Ref<engine::SpriteDraw> spriteRenderer;
  // Frame animator, used when set; otherwise the toolkit animator.
  engine::Ref<BasicSpriteAnimator> anim;
  engine::Ref<SpriteAnimator> toolkitAnim;
  engine::Ref<engine::ParticleEmitter> particles;
  int emitParticles = 20;
  engine::Ref<engine::SoundSource> audioSourcePrefab;
  engine::Ref<RandomAudioClipTable> audioTable;

  bool Shaking() const { return animateRoutine.IsRunning(); }

 protected:
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  engine::Routine Animate();

  engine::RoutineHandle animateRoutine;
};
