#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "presentation/audio/AudioEvent.h"

namespace engine {
class Machine;
class ParticleEmitter;
class SceneObject;
class Shape2D;
class SoundSource;
class SpriteDraw;
class StateAnimator;
}  // namespace engine
class BossScene;
class BossStatueTrophyPlaque;
class CameraLockArea;
class IBossStatueToggle;
class TriggerEnterEvent;

// A statue of the boss-rush hall that replays one boss fight at three tiers, with an optional
// alternate version that keeps its own record. The records live in player-data fields named by
// the statue; the statue shows them (lock, plaques, which figure stands) and swaps its figures
// when the version is switched.
class BossStatue : public engine::Component {
 public:
  // A statue's saved state, held by value in the player data; its field names are saved.
  struct Completion {
    bool hasBeenSeen = false;
    bool isUnlocked = false;
    bool completedTier1 = false;
    bool completedTier2 = false;
    bool completedTier3 = false;
    bool seenTier3Unlock = false;
    bool usingAltVersion = false;

    // All seven flags false.
    static Completion None() { return Completion{}; }

    friend bool operator==(const Completion&, const Completion&) = default;
  };

  // The texts of one version: localisation key and sheet of the name and of the description.
  struct BossUIDetails {
    std::string nameKey;
    std::string nameSheet;
    std::string descriptionKey;
    std::string descriptionSheet;
  };

  struct StatueSwapEndEvent : engine::Event<> {};
  struct SeenNewStatueEvent : engine::Event<> {};

  StatueSwapEndEvent OnStatueSwapFinished;
  SeenNewStatueEvent OnSeenNewStatue;
  engine::Ref<BossScene> bossScene;
  engine::Ref<BossScene> dreamBossScene;
  std::string statueStatePD;
  BossUIDetails bossDetails;
  std::string dreamStatueStatePD;
  BossUIDetails dreamBossDetails;
  bool hasNoTiers = false;
  bool dontCountCompletion = false;
  bool isAlwaysUnlocked = false;
  bool isAlwaysUnlockedDream = false;
  float inspectCameraHeight = 5.5f;
  bool isHidden = false;
  engine::Ref<engine::Machine> bossUIControlFSM;
  std::vector<engine::Ref<engine::SceneObject>> disableIfLocked;
  std::vector<engine::Ref<engine::SceneObject>> enableIfLocked;
  engine::Ref<BossStatueTrophyPlaque> regularPlaque;
  engine::Ref<BossStatueTrophyPlaque> altPlaqueL;
  engine::Ref<BossStatueTrophyPlaque> altPlaqueR;
  engine::Ref<engine::SpriteDraw> lockedPlaque;
  engine::Ref<engine::SceneObject> dreamReturnGate;
  engine::Ref<TriggerEnterEvent> lightTrigger;
  engine::Ref<CameraLockArea> cameraLock;
  engine::Ref<engine::SceneObject> statueDisplay;
  engine::Ref<engine::SceneObject> statueDisplayAlt;
  engine::Ref<engine::ParticleEmitter> statueShakeParticles;
  engine::Ref<engine::ParticleEmitter> statueUpParticles;
  engine::Ref<engine::SoundSource> statueShakeLoop;
  engine::Ref<engine::SoundSource> audioSourcePrefab;
  AudioEvent statueDownSound;
  float statueDownSoundDelay = 0.0f;
  AudioEvent statueUpSound;
  float statueUpSoundDelay = 0.3f;
  // Seconds.
  float swapWaitTime = 0.25f;
  float shakeTime = 1.0f;
  float holdTime = 0.5f;
  float upParticleDelay = 0.25f;

  // The version switch among the statue's children, found at creation.
  engine::Ref<engine::Component> dreamToggle;
  // The version the last switch showed.
  bool wasUsingDreamVersion = false;

  // The regular record. An empty field name reads None and writes nothing. A record stored as
  // locked reads unlocked when its scene is unlocked for statues (or the version always is);
  // the next write stores that.
  Completion StatueState() const;
  void StatueState(const Completion& value);
  Completion DreamStatueState() const;
  void DreamStatueState(const Completion& value);
  bool UsingDreamVersion() const;
  void UsingDreamVersion(bool value);
  bool HasRegularVersion() const;
  bool HasDreamVersion() const;
  IBossStatueToggle* DreamToggle() const;

  void SetDreamVersion(bool value, bool useAltStatue, bool doAnim);
  void SetPlaquesVisible(bool isEnabled);
  void SetPlaqueState(const Completion& completion, BossStatueTrophyPlaque* plaque, const std::string& playerDataKey);
  void UpdateDetails();

  engine::Routine SwapStatues(bool doAnim);
  engine::Routine Jitter(float duration, float magnitude, engine::Ref<engine::SceneObject> obj);
  engine::Routine PlayAnimWait(engine::Ref<engine::StateAnimator> animator, std::string stateName, float normalizedTime);
  engine::Routine PlayParticlesDelay(engine::Ref<engine::ParticleEmitter> system, float delay);
  engine::Routine PlayAudioEventDelayed(AudioEvent sound, float delay);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnLightTriggerEntered(engine::Shape2D& collider, engine::SceneObject& sender);

  bool subscribedToLight_ = false;
};
