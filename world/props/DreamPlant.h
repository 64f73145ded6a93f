#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class ParticleEmitter;
class SceneObject;
class Shape2D;
class SoundClip;
class SoundSource;
}  // namespace engine
class ColorFader;
class DreamPlantOrb;
class HeroDetect;
class SpriteAnimator;
class SpriteFlash;

// A withered plant that the dream nail wakes: the room's orbs spread out from it, and once none
// is left uncollected it grows and shows its dialogue object. Completion is kept by the
// object's persistent flag and recorded in the player data.
class DreamPlant final : public engine::Component {
 public:
  engine::Ref<HeroDetect> heroDetector;
  engine::Ref<engine::SoundClip> glowSound;
  engine::Ref<engine::SoundClip> hitSound;
  engine::Ref<engine::SoundClip> growChargeSound;
  engine::Ref<engine::SoundClip> growSound;
  engine::Ref<ColorFader> glowFader;
  engine::Ref<ColorFader> completeGlowFader;
  engine::Ref<engine::ParticleEmitter> wiltedParticles;
  engine::Ref<engine::ParticleEmitter> activateParticles;
  engine::Ref<engine::ParticleEmitter> activatedParticles;
  engine::Ref<engine::ParticleEmitter> completeChargeParticles;
  engine::Ref<engine::ParticleEmitter> growParticles;
  // Spawned from the pool at each wake-up.
  engine::Ref<engine::SceneObject> dreamImpact;
  // Copied once at start and kept switched off for the wake-up.
  engine::Ref<engine::SceneObject> dreamAreaEffect;
  engine::Ref<engine::SceneObject> whiteFlash;
  engine::Ref<engine::SceneObject> dreamDialogue;
  // Player-data bool set on completion; empty for none.
  std::string playerdataBool;

  bool activated = false;
  bool completed = false;
  bool hasDreamNail = false;
  bool seenDreamNailPrompt = false;
  int spawnedOrbs = 0;
  std::vector<engine::Ref<DreamPlantOrb>> dreamOrbs;
  engine::Ref<engine::SceneObject> spawnedDreamAreaEffect;

  // The hero comes near (true) or leaves (false): a wilted plant glows for the hero.
  void ShowPrompt(bool show);
  // An orb came out; the first one starts the completion watch.
  void AddOrbCount();
  void RemoveOrbCount();

  bool CompletionWatchRunning() const { return checkOrbRoutine.IsRunning(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  void OnHeroEnter(engine::Shape2D& collider);
  void OnHeroExit(engine::Shape2D& collider);
  void Wake(engine::Shape2D& attack);
  engine::Routine CheckOrbs();
  static void ActivateObjectOf(const engine::Ref<engine::ParticleEmitter>& particles);
  static void SetActive(const engine::Ref<engine::SceneObject>& object, bool active);
  void PlayOnce(const engine::Ref<engine::SoundClip>& clip);
  void PlayAnim(const char* clip);

  engine::Ref<SpriteFlash> spriteFlash;
  engine::Ref<engine::SoundSource> audioSource;
  engine::Ref<SpriteAnimator> anim;
  engine::RoutineHandle checkOrbRoutine;
  engine::Ref<HeroDetect> subscribedDetector_;
};
