#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"
#include "world/triggers/CollisionEnterEvent.h"

namespace engine {
class SceneObject;
class SoundSource;
}  // namespace engine
class RandomAudioClipTable;
class SpriteAnimator;

// The springy mushroom: it throws the hero back or up when touched (the sides come from the
// collision reporters of its children) and bounces it high under a downward nail strike, which
// reaches it through BounceLarge. The large-bounce effects and the camera shake are paced by
// clocks shared by every mushroom, so two struck together shake once.
class BounceShroom final : public engine::Component {
 public:
  enum class AnimType : int { Idle = 0, Bob = 1, Bounce = 2 };

  static constexpr float bounceParticleDelay = 0.25f;

  // When false the mushroom neither reacts nor idles.
  bool active = true;
  engine::Ref<engine::SceneObject> idleParticlePrefab;
  engine::Ref<engine::SceneObject> bounceSmallPrefab;
  engine::Ref<engine::SceneObject> bounceLargePrefab;
  engine::Ref<engine::SceneObject> heroParticlePrefab;
  engine::Ref<engine::SceneObject> hitEffect;
  engine::Ref<engine::SoundSource> audioSourcePrefab;
  engine::Ref<RandomAudioClipTable> hitSound;
  std::string idleAnim = "Idle 1";
  std::string bobAnim = "Bob 1";
  std::string bounceAnim = "Bounce 1";

  // Game-clock times shared by all mushrooms, and the hero particles spawned last.
  static inline float nextBounceParticleTime = 0.0f;
  static inline float nextCamShakeTime = 0.0f;
  static inline engine::Ref<engine::SceneObject> heroParticles;

  void BounceSmall();
  void BounceLarge(bool useEffects);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  REFLECT_FRIEND;

  void OnHeroCollision(CollisionEnterEvent::Direction direction, const engine::Contact2D& collision);
  // Plays the clip of `type` and answers its length; 0 without an animator.
  float PlayAnim(AnimType type);
  engine::Routine Idle();
  engine::Routine Bounce();

  engine::Ref<SpriteAnimator> anim;
  engine::RoutineHandle idleRoutine;
  engine::RoutineHandle bounceRoutine;
  // The reporters that hold OnHeroCollision: they keep a plain pointer to this component.
  std::vector<engine::Ref<CollisionEnterEvent>> subscribedReporters;
};
