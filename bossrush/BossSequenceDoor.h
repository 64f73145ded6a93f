#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Machine;
class Material;
class ParticleEmitter;
class SceneObject;
class Shape2D;
class SpriteDraw;
}  // namespace engine
class BossDoorLockUI;
class BossSequence;

// A door of the boss rush that opens a boss sequence. It keeps its completion record in a
// named player-data field and shows it with decorations; it stays locked until its sequence
// unlocks, and the first time the hero then walks up to it the lock breaks. Doors read their
// records before the props that judge them start (execution order).
class BossSequenceDoor : public engine::Component {
 public:
  // A door's saved state, held by value in the player data; its field names are saved.
  struct Completion {
    bool canUnlock = false;
    bool unlocked = false;
    bool completed = false;
    bool allBindings = false;
    bool noHits = false;
    bool boundNail = false;
    bool boundShell = false;
    bool boundCharms = false;
    bool boundSoul = false;
    std::vector<std::string> viewedBossSceneCompletions;

    // Every flag false, with a list of its own.
    static Completion None() { return Completion{}; }

    friend bool operator==(const Completion&, const Completion&) = default;
  };

  // Starts earlier than any prop that reads the door records.
  static constexpr int ExecutionOrder = -20;

  std::string playerDataString;
  engine::Ref<BossSequence> bossSequence;
  std::string titleSuperKey;
  std::string titleSuperSheet;
  std::string titleMainKey;
  std::string titleMainSheet;
  std::string descriptionKey;
  std::string descriptionSheet;
  // Doors that must be completed before this lock can break.
  std::vector<engine::Ref<BossSequenceDoor>> requiredComplete;
  engine::Ref<engine::SceneObject> completedDisplay;
  engine::Ref<engine::SceneObject> completedAllDisplay;
  engine::Ref<engine::SceneObject> completedNoHitsDisplay;
  engine::Ref<engine::SceneObject> boundNailDisplay;
  engine::Ref<engine::SceneObject> boundHeartDisplay;
  engine::Ref<engine::SceneObject> boundCharmsDisplay;
  engine::Ref<engine::SceneObject> boundSoulDisplay;
  engine::Ref<engine::SceneObject> boundAllDisplay;
  engine::Ref<engine::SceneObject> boundAllBackboard;
  engine::Ref<engine::SceneObject> lockSet;
  engine::Ref<engine::SceneObject> lockInteractPrompt;
  engine::Ref<engine::SceneObject> cameraLock;
  engine::Ref<engine::SceneObject> unlockedSet;
  engine::Ref<engine::Machine> challengeFSM;
  // Renamed at creation to its name + "_" + the door's name, unique among the doors.
  engine::Ref<engine::SceneObject> dreamReturnGate;
  bool doLockBreakSequence = true;
  engine::Ref<engine::SceneObject> lockBreakAnticEffects;
  engine::Ref<engine::SceneObject> lockBreakRumbleSound;
  engine::Ref<engine::SceneObject> lockBreakEffects;
  std::vector<engine::Ref<engine::SpriteDraw>> glowSprites;
  std::vector<engine::Ref<engine::SpriteDraw>> fadeSprites;
  // Copied for the glow sprites; carries the float "_FlashAmount".
  engine::Asset<engine::Material> spriteFlashMaterial;
  // The glow over the lock-break build-up, in normalised time.
  engine::Curve glowCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Ref<engine::ParticleEmitter> glowParticles;
  // Seconds of game time.
  float lockBreakAnticTime = 3.3f;
  // The lock break is due when the hero arrives.
  bool doUnlockSequence = false;
  engine::Ref<engine::SceneObject> lockedUIPrefab;

  // The one lock screen every door shares; absent until a locked door makes it.
  static inline engine::Ref<BossDoorLockUI> lockedUI;

  const Completion& CurrentCompletion() const noexcept { return completion; }
  // Replaces the record and saves it.
  void CurrentCompletion(const Completion& value);

  // Writes the record to the player-data field `playerDataString`.
  void SaveState();
  bool IsUnlocked() const;
  // The hero came in through this door's return gate.
  bool IsEnteringFromGate() const;
  void SetDisplayState(const Completion& c);
  // Shows (true) or hides the shared lock screen for this door; nothing without one.
  void ShowLockUI(bool value);
  void StartShake();
  void StopShake();

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  engine::Routine DoUnlockSequence();

  Completion completion;
};
