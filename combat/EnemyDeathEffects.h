#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"

#include "foundation/IInitialisable.h"
#include "presentation/audio/AudioEvent.h"

namespace engine {
class Snapshot;
class SoundClip;
class SoundSource;
}  // namespace engine
class SpriteFlash;

// Which death burst an enemy plays.
enum class EnemyDeathTypes : int32_t {
  Infected = 0,
  Uninfected = 1,
  Ghost = 2,
  Shade = 3,
  SmallInfected = 4,
  LargeInfected = 5,
  Armoured = 6,
  Bubble = 7,
  NoEffect = 8,
  BlackOstrel = 9,
  Dung = 10,
};

// Turns an enemy's death into what the player sees and keeps: the launched corpse, the burst
// of its kind, the kill freeze, sometimes a dream-essence orb, the hunter's journal record with
// its pop-up, and the removal of the enemy (or its return to the pool, or its reset for another
// life). Subclasses replace the burst.
class EnemyDeathEffects : public engine::Component, public IInitialisable {
 public:
  engine::Ref<engine::SceneObject> corpsePrefab;
  // The corpse comes from the pool at death instead of being made in advance.
  bool isCorpseRecyclable = false;
  bool corpseFacesRight = false;
  // Units per second.
  float corpseFlingSpeed = 0.0f;
  engine::Vec3 corpseSpawnPoint;
  // Not supported: a non-empty value only logs a warning.
  std::string deathBroadcastEvent;
  engine::Vec3 effectOrigin;
  // Sideways corpses fly flat.
  bool lowCorpseArc = false;
  // Journal key of the enemy kind; empty: no journal record.
  std::string playerDataName;
  // The enemy goes back to the pool instead of being destroyed.
  bool recycle = false;
  bool rotateCorpse = false;
  engine::Ref<engine::Snapshot> audioSnapshotOnDeath;
  engine::Ref<engine::SceneObject> journalUpdateMessagePrefab;
  // The one journal pop-up of all enemies, made once and kept across scene loads.
  static inline engine::Ref<engine::SceneObject> journalUpdateMessageSpawned;
  EnemyDeathTypes enemyDeathType = EnemyDeathTypes::Infected;
  engine::Ref<engine::SoundSource> audioPlayerPrefab;
  AudioEvent enemyDeathSwordAudio;
  AudioEvent enemyDamageAudio;
  engine::Ref<engine::SoundClip> enemyDeathSwordClip;
  engine::Ref<engine::SoundClip> enemyDamageClip;
  engine::Ref<engine::SceneObject> deathWaveInfectedPrefab;
  engine::Ref<engine::SceneObject> deathWaveInfectedSmallPrefab;
  engine::Ref<engine::SceneObject> spatterOrangePrefab;
  engine::Ref<engine::SceneObject> deathPuffMedPrefab;
  engine::Ref<engine::SceneObject> deathPuffLargePrefab;
  engine::Ref<engine::SceneObject> dreamEssenceCorpseGetPrefab;
  // The corpse made in advance: an inactive child of the enemy.
  engine::Ref<engine::SceneObject> corpse;
  // The death was handled.
  bool didFire = false;
  // Freeze the moment on death.
  bool doKillFreeze = true;
  bool hasAwaken = false;
  bool hasStarted = false;
  bool didCreatePool = false;

  bool OnAwake() override;
  bool OnStartInit() override;
  engine::SceneObject& GameObject() override { return Object(); }

  void PreInstantiate() { PreInstantiate(true); }
  void PreInstantiate(bool createPool);

  // Once per life (a recyclable corpse never blocks a later death).
  void RecieveDeathEvent(std::optional<float> attackDirection, bool resetDeathEvent, bool spellBurn, bool isWatery);
  void RecordKillForJournal() { RecordKillForJournal(playerDataName); }
  static void RecordKillForJournal(const std::string& playerDataName);
  static void ShowJournalUpdateMsg(bool isFinalKill);

  void EmitCorpse(std::optional<float> attackDirection, bool isWatery, bool spellBurn);
  virtual void EmitEffects();
  void EmitInfectedEffects();
  void EmitSmallInfectedEffects();
  void EmitLargeInfectedEffects();
  // Both death sounds through the audio player at the enemy's position.
  void EmitSound();
  void EmitEssence();
  void ShakeCameraIfVisible(std::string_view eventName);

  void OnCreate() override;
  void OnStart() override;

 protected:
  // The enemy's position plus `effectOrigin`.
  engine::Vec3 Origin();
  // The sprite flash of the corpse, when there is one.
  SpriteFlash* CorpseFlash() const;
  void Freeze();

 private:
  void CreateStartedPools();
};

const char* EnemyDeathTypeName(EnemyDeathTypes type);
