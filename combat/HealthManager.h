#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "combat/HitInstance.h"
#include "combat/IHitResponder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "engine/reflect/ReflectFriend.h"
#include "presentation/audio/AudioEvent.h"

namespace engine {
class BoxShape;
class Machine;
class SceneObject;
class Snapshot;
class SoundClip;
class SoundSource;
class ToolkitSprite;
}  // namespace engine
class BossScene;
class DamageHero;
class EnemyDeathEffects;
class IHitEffectReciever;
class Recoil;
class SpriteAnimator;

// The hit points of an enemy and its answer to hits: armour blocks a hit, a short evasion
// window ignores it, or it is taken. The enemy's state machines hear what happened by named
// events; the enemy recoils, the hero gains soul for nail hits, impact and hit effects play,
// and the killing hit runs the death road (boss-rush bookkeeping, the arena's count, geo, the
// death effects). A killed enemy stays dead when its room is entered again.
class HealthManager final : public engine::Component, public IHitResponder {
 public:
  // Hit points for the boss-rush levels 0, 1 and 2; 0 or less keeps the placed value.
  struct HPScaleCV {
    int32_t level1 = 0;
    int32_t level2 = 0;
    int32_t level3 = 0;
    int32_t GetScaledHP(int32_t originalHP) const;
  };
  using DeathEvent = engine::Event<>;

  // The name under which the persistence routine is started.
  static constexpr const char* CheckPersistenceKey = "CheckPersistence";

  engine::Ref<engine::BoxShape> boxCollider;
  engine::Ref<Recoil> recoil;
  // A handle to the component behind hitEffectReceiver, so a destroyed one is never called.
  engine::Ref<engine::Component> hitEffectReceiver;
  engine::Ref<EnemyDeathEffects> enemyDeathEffects;
  engine::Ref<SpriteAnimator> animator;
  engine::Ref<engine::ToolkitSprite> sprite;
  engine::Ref<DamageHero> damageHero;
  engine::Ref<engine::SoundSource> audioPlayerPrefab;
  AudioEvent regularInvincibleAudio;
  engine::Ref<engine::SceneObject> blockHitPrefab;
  engine::Ref<engine::SceneObject> strikeNailPrefab;
  engine::Ref<engine::SceneObject> slashImpactPrefab;
  engine::Ref<engine::SceneObject> fireballHitPrefab;
  engine::Ref<engine::SceneObject> sharpShadowImpactPrefab;
  engine::Ref<engine::SceneObject> corpseSplatPrefab;
  AudioEvent enemyDeathSwordAudio;
  AudioEvent enemyDamageAudio;
  engine::Ref<engine::SceneObject> smallGeoPrefab;
  engine::Ref<engine::SceneObject> mediumGeoPrefab;
  engine::Ref<engine::SceneObject> largeGeoPrefab;
  int32_t hp = 0;
  // 3 and 6 mark enemies whose nail hits give no soul.
  int32_t enemyType = 0;
  engine::Vec3 effectOrigin;
  bool ignoreKillAll = false;
  HPScaleCV hpScale;
  // The arena whose "Battle Control" machine counts living enemies.
  engine::Ref<engine::SceneObject> battleScene;
  engine::Ref<engine::SceneObject> sendHitTo;
  engine::Ref<engine::SceneObject> sendKilledToObject;
  std::string sendKilledToName;
  int32_t smallGeoDrops = 0;
  int32_t mediumGeoDrops = 0;
  int32_t largeGeoDrops = 0;
  bool megaFlingGeo = false;
  bool hasAlternateHitAnimation = false;
  std::string alternateHitAnimation;
  bool invincible = false;
  // Which sides the armour covers; 0 means all.
  int32_t invincibleFromDirection = 0;
  bool preventInvincibleEffect = false;
  bool hasAlternateInvincibleSound = false;
  engine::Ref<engine::SoundClip> alternateInvincibleSound;
  engine::Ref<engine::Snapshot> deathAudioSnapshot;
  // The state machine plays the death; the component never marks itself dead.
  bool hasSpecialDeath = false;
  bool deathReset = false;
  // Every damage, whatever its size, removes exactly 1 hit point.
  bool damageOverride = false;
  bool ignoreAcid = false;
  bool showRavazirovIcon = false;
  float showRavAzirovDelay = 7.0f;
  engine::Ref<BossScene> unlockBossScene;
  DeathEvent OnDeath;
  bool ignoreHazards = false;
  bool ignoreWater = false;
  float invulnerableTime = 0.0f;
  bool semiPersistent = false;
  bool isDead = false;
  engine::Ref<engine::SceneObject> sendKilledTo;
  // Hits are ignored while this is above 0; it runs down on the game clock without a floor.
  float evasionByHitRemaining = -1.0f;
  int32_t directionOfLastAttack = 0;
  engine::Ref<engine::Machine> stunControlFSM;
  bool notifiedBattleScene = false;

  bool IsInvincible() const noexcept { return invincible; }
  void IsInvincible(bool value) noexcept { invincible = value; }
  int32_t InvincibleFromDirection() const noexcept { return invincibleFromDirection; }
  void InvincibleFromDirection(int32_t value) noexcept { invincibleFromDirection = value; }

  void Hit(HitInstance hitInstance) override;
  void TakeDamage(HitInstance hitInstance);
  void Invincible(HitInstance hitInstance);
  bool IsBlockingByDirection(int cardinalDirection, AttackTypes attackType) const;
  // Outside the hit road: only the hit points change.
  void SubtractHealth(int damageDealt);
  void NonFatalHit(bool ignoreEvasion);
  void ApplyExtraDamage(int damageAmount);
  void Die(std::optional<float> attackDirection, AttackTypes attackType, bool ignoreEvasion);
  void SendDeathEvent();

  // Sets flashing every geo piece among gameObjects[firstIndex..], from the last one down.
  static void SetGeoFlashing(const std::vector<engine::SceneObject*>& gameObjects, int firstIndex);

  void SetBattleScene(engine::SceneObject* newBattleScene);
  int GetAttackDirection() const noexcept { return directionOfLastAttack; }
  void SetPreventInvincibleEffect(bool set) noexcept { preventInvincibleEffect = set; }
  void SetGeoSmall(int amount) noexcept { smallGeoDrops = amount; }
  void SetGeoMedium(int amount) noexcept { mediumGeoDrops = amount; }
  void SetGeoLarge(int amount) noexcept { largeGeoDrops = amount; }
  bool GetIsDead() const noexcept { return isDead; }
  void SetIsDead(bool set) noexcept { isDead = set; }
  void SetDamageOverride(bool set) noexcept { damageOverride = set; }
  void SetSendKilledToObject(engine::SceneObject* killedObject);
  bool CheckInvincible() const noexcept { return invincible; }

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  REFLECT_FRIEND;

  engine::Routine CheckPersistence();
  void OnPersistentSave(bool& value) const;
  void OnPersistentRestore(bool value);
  IHitEffectReciever* HitEffects() const;
  void SpawnImpactEffects(const HitInstance& hitInstance, int direction);
  void PlaceBlockEffect(const HitInstance& hitInstance, int direction);
  void DropGeo();

  engine::Ref<engine::Component> persistentItem_;
  engine::Event<bool&>::Token saveToken_ = 0;
  engine::Event<bool>::Token restoreToken_ = 0;
};
