#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class ParticleEmitter;
class Renderer;
class SceneObject;
class Shape2D;
class SoundClip;
class SoundSource;
}  // namespace engine
class BasicSpriteAnimator;
class DreamPlant;

// One orb of a dream plant's room, placed at its resting place. Hidden until the plant wakes;
// then it flies out from the plant, settles back and can be collected by touch. Its collected
// state is kept by the object's persistent flag, which is only saved once it is collected.
class DreamPlantOrb final : public engine::Component {
 public:
  // Shared by every orb: the room's plant (set by the plant at its start) and the climbing
  // pitch of quick successive pick-ups.
  static inline engine::Ref<DreamPlant> plant;
  static inline float currentPitch = 0.0f;
  // Game time at which the pitch starts low again.
  static inline float pitchReturnTime = 0.0f;

  // Shown for one pass of its frames at each pick-up.
  engine::Ref<BasicSpriteAnimator> pickupAnim;
  engine::Ref<engine::SoundSource> loopSource;
  engine::Ref<engine::SoundSource> soundSource;
  engine::Ref<engine::SoundClip> collectSound;
  float basePitch = 0.85f;
  float increasePitch = 0.025f;
  float maxPitch = 1.25f;
  float pitchReturnDelay = 3.0f;
  engine::Ref<engine::SceneObject> whiteFlash;
  engine::Ref<engine::ParticleEmitter> pickupParticles;
  engine::Ref<engine::ParticleEmitter> trailParticles;
  engine::Ref<engine::ParticleEmitter> activateParticles;
  engine::Curve spread1Curve;
  engine::Curve spread2Curve;

  engine::Vec3 initialScale{1.0f, 1.0f, 1.0f};
  bool pickedUp = false;
  bool canPickup = false;
  bool isActive = false;
  bool didEverSetSaveState = false;

  // An uncollected orb appears and spreads from the plant.
  void Show();
  void SetActive(bool value);
  // Collected: hidden for good and no longer counted by the plant.
  void Disable();

  bool Spreading() const { return spreadRoutine.IsRunning(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  engine::Routine Spread();
  engine::Routine TweenPosition(engine::Vec3 target, float time, const engine::Curve& curve);
  engine::Routine DeactivateAfter(engine::Ref<engine::SceneObject> object, float seconds);
  void Collect();
  void PlayCollectSound();

  engine::Ref<engine::Renderer> rend;
  engine::RoutineHandle spreadRoutine;
};
