#include "combat/EnemyDeathEffects.h"

#include <cmath>
#include <vector>

#include "engine/audio/Snapshot.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/VariableTable.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/sprites/ToolkitSprite.h"

#include "bossrush/BossSceneController.h"
#include "combat/Corpse.h"
#include "combat/DirectionUtils.h"
#include "combat/HealthManager.h"
#include "combat/HitEffectKit.h"
#include "flow/GameManager.h"
#include "foundation/EventRegister.h"
#include "foundation/FSMUtility.h"
#include "foundation/ObjectPool.h"
#include "foundation/PersonalObjectPool.h"
#include "persistence/PersistentBoolItem.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"
#include "presentation/SpriteFlash.h"
#include "world/props/GlobalPrefabDefaults.h"

REFLECT_ENUM(EnemyDeathTypes, "EnemyDeathTypes") {
  REFLECT_ENUM_VALUE(Infected);
  REFLECT_ENUM_VALUE(Uninfected);
  REFLECT_ENUM_VALUE(Ghost);
  REFLECT_ENUM_VALUE(Shade);
  REFLECT_ENUM_VALUE(SmallInfected);
  REFLECT_ENUM_VALUE(LargeInfected);
  REFLECT_ENUM_VALUE(Armoured);
  REFLECT_ENUM_VALUE(Bubble);
  REFLECT_ENUM_VALUE(NoEffect);
  REFLECT_ENUM_VALUE(BlackOstrel);
  REFLECT_ENUM_VALUE(Dung);
}

REFLECT_TYPE(EnemyDeathEffects, engine::Component) {
  REFLECT_FIELD(corpsePrefab);
  REFLECT_FIELD(isCorpseRecyclable);
  REFLECT_FIELD(corpseFacesRight);
  REFLECT_FIELD(corpseFlingSpeed);
  REFLECT_FIELD(corpseSpawnPoint);
  REFLECT_FIELD(deathBroadcastEvent);
  REFLECT_FIELD(effectOrigin);
  REFLECT_FIELD(lowCorpseArc);
  REFLECT_FIELD(playerDataName);
  REFLECT_FIELD(recycle);
  REFLECT_FIELD(rotateCorpse);
  REFLECT_FIELD(audioSnapshotOnDeath);
  REFLECT_FIELD(journalUpdateMessagePrefab);
  REFLECT_FIELD(enemyDeathType);
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD(enemyDeathSwordAudio);
  REFLECT_FIELD(enemyDamageAudio);
  REFLECT_FIELD(enemyDeathSwordClip);
  REFLECT_FIELD(enemyDamageClip);
  REFLECT_FIELD(deathWaveInfectedPrefab);
  REFLECT_FIELD(deathWaveInfectedSmallPrefab);
  REFLECT_FIELD(spatterOrangePrefab);
  REFLECT_FIELD(deathPuffMedPrefab);
  REFLECT_FIELD(deathPuffLargePrefab);
  REFLECT_FIELD(dreamEssenceCorpseGetPrefab);
  REFLECT_FIELD_NOSAVE(corpse);
  REFLECT_FIELD_NOSAVE(didFire);
  REFLECT_FIELD(doKillFreeze);
  REFLECT_FIELD_NOSAVE(hasAwaken);
  REFLECT_FIELD_NOSAVE(hasStarted);
  REFLECT_FIELD_NOSAVE(didCreatePool);
  REFLECT_METHOD(EmitEffects);
  REFLECT_METHOD(EmitSound);
  REFLECT_METHOD(EmitEssence);
}

const char* EnemyDeathTypeName(EnemyDeathTypes type) {
  switch (type) {
    case EnemyDeathTypes::Infected:
      return "Infected";
    case EnemyDeathTypes::Uninfected:
      return "Uninfected";
    case EnemyDeathTypes::Ghost:
      return "Ghost";
    case EnemyDeathTypes::Shade:
      return "Shade";
    case EnemyDeathTypes::SmallInfected:
      return "SmallInfected";
    case EnemyDeathTypes::LargeInfected:
      return "LargeInfected";
    case EnemyDeathTypes::Armoured:
      return "Armoured";
    case EnemyDeathTypes::Bubble:
      return "Bubble";
    case EnemyDeathTypes::NoEffect:
      return "NoEffect";
    case EnemyDeathTypes::BlackOstrel:
      return "BlackOstrel";
    case EnemyDeathTypes::Dung:
      return "Dung";
  }
  return "Unknown";
}

namespace {

void Bleed(engine::Vec3 at, int16_t countMin, int16_t countMax, float speedMin, float speedMax, float angleMin,
           float angleMax) {
  if (GlobalPrefabDefaults* defaults = GlobalPrefabDefaults::Instance()) {
    defaults->SpawnBlood(at, countMin, countMax, speedMin, speedMax, angleMin, angleMax);
  }
}

void SetScaleXY(engine::SceneObject* object, float x, float y) {
  if (object == nullptr) return;
  engine::Vec3 s = object->Transform().LocalScale();
  object->Transform().SetLocalScale(engine::Vec3(x, y, s.z));
}

void PlayClip(const engine::Ref<engine::SoundClip>& clip, engine::SoundSource* player, engine::Vec3 at, float pitchMin,
              float pitchMax) {
  AudioEvent sound;
  sound.Clip = clip;
  sound.PitchMin = pitchMin;
  sound.PitchMax = pitchMax;
  sound.Volume = 1.0f;
  sound.SpawnAndPlayOneShot(player, at);
}

float SignOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// Whether the player data has a journal entry of this key; a misspelt key must not count a new
// note on every kill.
bool IsJournalEntry(const std::string& key) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Of<PlayerData>();
  return type != nullptr && type->FindOwnField("killed" + key) != nullptr;
}

}  // namespace

void EnemyDeathEffects::OnCreate() { OnAwake(); }

void EnemyDeathEffects::OnStart() { OnStartInit(); }

bool EnemyDeathEffects::OnAwake() {
  if (hasAwaken) return false;
  hasAwaken = true;
  PreInstantiate(false);
  if (isCorpseRecyclable && corpsePrefab) {
    PersonalObjectPool::EnsurePooledInScene(Object(), corpsePrefab.Get(), 2, true, true, false);
  }
  return true;
}

bool EnemyDeathEffects::OnStartInit() {
  OnAwake();
  if (hasStarted) return false;
  hasStarted = true;
  CreateStartedPools();
  return true;
}

void EnemyDeathEffects::CreateStartedPools() {
  if (didCreatePool) return;
  didCreatePool = true;
  if (auto* pool = Object().Get<PersonalObjectPool>()) pool->CreateStartupPools();
}

void EnemyDeathEffects::PreInstantiate(bool createPool) {
  if (!corpse && !isCorpseRecyclable && corpsePrefab) {
    engine::SceneObject& made = engine::Instantiate(
        *corpsePrefab.Get(), &Transform(), Transform().Position() + corpseSpawnPoint, engine::Quat::Identity());
    for (engine::ToolkitSprite* sprite : made.GetAllInChildren<engine::ToolkitSprite>(true)) sprite->ForceBuild();
    made.SetActive(false);
    corpse = engine::Ref<engine::SceneObject>(&made);
  }
  if (!journalUpdateMessageSpawned && journalUpdateMessagePrefab) {
    engine::SceneObject& msg = engine::Instantiate(*journalUpdateMessagePrefab.Get());
    msg.SetActive(false);
    msg.KeepAcrossLoads();
    journalUpdateMessageSpawned = engine::Ref<engine::SceneObject>(&msg);
  }
  if (createPool) CreateStartedPools();
}

void EnemyDeathEffects::RecieveDeathEvent(std::optional<float> attackDirection, bool resetDeathEvent, bool spellBurn,
                                          bool isWatery) {
  if (didFire && !isCorpseRecyclable) return;
  didFire = true;
  RecordKillForJournal(playerDataName);
  if (corpse || isCorpseRecyclable) EmitCorpse(attackDirection, isWatery, spellBurn);
  if (!isWatery) EmitEffects();
  if (doKillFreeze) Freeze();
  switch (enemyDeathType) {
    case EnemyDeathTypes::Infected:
    case EnemyDeathTypes::Uninfected:
    case EnemyDeathTypes::SmallInfected:
    case EnemyDeathTypes::LargeInfected:
      if (!BossSceneController::IsBossScene()) EmitEssence();
      break;
    default:
      break;
  }
  if (engine::Snapshot* snapshot = audioSnapshotOnDeath.Get()) snapshot->BlendTo(2.0f);
  if (!deathBroadcastEvent.empty()) {
    engine::Log::Warning(engine::Format("Death broadcast event '{0}' not implemented!", deathBroadcastEvent),
                         &Object());
  }
  if (resetDeathEvent) {
    FSMUtility::SendEventToGameObject(&Object(), "CENTIPEDE DEATH");
    didFire = false;
    return;
  }
  if (auto* item = Object().Get<PersistentBoolItem>()) item->SaveStateNow();
  if (!recycle) {
    engine::Destroy(Object());
    return;
  }
  if (engine::Machine* machine = FSMUtility::LocateMyFSM(&Object(), "health_manager_enemy")) {
    if (engine::Variable* activated = machine->Variables().Find("Activated", engine::VarType::Bool)) {
      (void)activated->Set(false);
    }
  }
  if (auto* health = Object().Get<HealthManager>()) health->SetIsDead(false);
  didFire = false;
  ObjectPool::Recycle(&Object());
}

void EnemyDeathEffects::RecordKillForJournal(const std::string& key) {
  if (key.empty()) return;
  PlayerData& pd = PlayerData::instance();
  const std::string killed = "killed" + key;
  const std::string kills = "kills" + key;
  const std::string newData = "newData" + key;
  const bool first = !pd.GetBool(killed);
  if (first) {
    pd.SetBool(killed, true);
    pd.SetBool(newData, true);
    pd.SetString("lastNewJournalDataField", newData);
  }
  const int n = pd.GetInt(kills);
  if (n > 0) pd.SetInt(kills, n - 1);
  if (n == 1) {
    // The kill that completes the entry, first kill or not.
    pd.SetBool(newData, true);
    pd.SetString("lastNewJournalDataField", newData);
    if (pd.GetBool("hasJournal")) {
      pd.IntAdd("journalEntriesCompleted", 1);
      ShowJournalUpdateMsg(true);
    }
    return;
  }
  if (pd.GetBool("hasJournal") && first && IsJournalEntry(key)) {
    pd.IntAdd("journalNotesCompleted", 1);
    ShowJournalUpdateMsg(false);
  }
}

void EnemyDeathEffects::ShowJournalUpdateMsg(bool isFinalKill) {
  engine::SceneObject* msg = journalUpdateMessageSpawned.Get();
  if (msg == nullptr) {
    engine::Log::Warning("Previously spawned Journal Update Msg has been destroyed!");
    return;
  }
  if (msg->OwnActive()) msg->SetActive(false);
  msg->SetActive(true);
  if (engine::Machine* machine = FSMUtility::LocateMyFSM(msg, "Journal Msg")) {
    FSMUtility::SetBool(machine, "Full", isFinalKill);
    FSMUtility::SetBool(machine, "Should Recycle", true);
  }
}

void EnemyDeathEffects::EmitCorpse(std::optional<float> attackDirection, bool isWatery, bool spellBurn) {
  engine::Transform& self = Transform();
  if (isCorpseRecyclable) {
    engine::SceneObject* made = nullptr;
    if (engine::SceneObject* prefab = corpsePrefab.Get()) {
      engine::Vec3 at = self.PointToWorld(corpseSpawnPoint);
      at.z = engine::Random::Float(0.008f, 0.009f);
      made = ObjectPool::Spawn(prefab, at, engine::Quat::Identity());
    }
    if (made != nullptr) {
      const engine::Vec3 own = self.LocalScale();
      const engine::Vec3 s = made->Transform().LocalScale();
      made->Transform().SetLocalScale(
          engine::Vec3(std::fabs(s.x) * SignOf(own.x), std::fabs(s.y) * SignOf(own.y), std::fabs(s.z) * SignOf(own.z)));
    }
    corpse = engine::Ref<engine::SceneObject>(made);
  } else if (engine::SceneObject* made = corpse.Get()) {
    made->Transform().SetParent(nullptr, true);
    hiteffects::SetWorldZ(made, engine::Random::Float(0.008f, 0.009f));
    made->SetActive(true);
  }
  engine::SceneObject* body = corpse.Get();
  if (body == nullptr) return;
  if (engine::Machine* machine = FSMUtility::LocateMyFSM(body, "corpse")) {
    if (engine::Variable* burn = machine->Variables().Find("spellBurn", engine::VarType::Bool)) (void)burn->Set(false);
  }
  if (Corpse* component = body->Get<Corpse>()) component->Setup(isWatery, spellBurn);
  if (isWatery) return;

  engine::Transform& ct = body->Transform();
  const engine::Vec3 e = ct.Euler();
  ct.SetEuler(engine::Vec3(e.x, e.y, rotateCorpse ? self.LocalEuler().z : 0.0f));
  float worldZ = std::fmod(self.Euler().z, 360.0f);
  if (worldZ < 0.0f) worldZ += 360.0f;
  if (worldZ >= 45.0f && !rotateCorpse) {
    const engine::Shape2D* mine = Object().Get<engine::Shape2D>();
    const engine::Shape2D* theirs = body->Get<engine::Shape2D>();
    if (mine != nullptr && theirs != nullptr) {
      const engine::Vec3 d = mine->Bounds().center - theirs->Bounds().center;
      ct.SetPosition(ct.Position() + engine::Vec3(d.x, d.y, 0.0f));
    }
  }
  const int d = attackDirection ? DirectionUtils::GetCardinalDirection(*attackDirection) : DirectionUtils::Right;
  engine::Body2D* rb = body->Get<engine::Body2D>();
  if (rb == nullptr || rb->Type() == engine::BodyType2D::Kinematic) return;
  float speed = corpseFlingSpeed;
  float angle = 0.0f;
  const float enemySign = self.LocalScale().x < 0.0f ? -1.0f : 1.0f;
  auto mirror = [&](bool faceLeft) {
    engine::Vec3 s = ct.LocalScale();
    float x = faceLeft ? -s.x : s.x;
    x *= enemySign;
    ct.SetLocalScale(engine::Vec3(x, s.y, s.z));
  };
  switch (d) {
    case DirectionUtils::Up:
      angle = engine::Random::Float(75.0f, 105.0f);
      speed *= 1.3f;
      break;
    case DirectionUtils::Left:
      angle = lowCorpseArc ? 170.0f : 120.0f;
      mirror(!corpseFacesRight);
      break;
    case DirectionUtils::Down:
      angle = 270.0f;
      break;
    default:
      angle = lowCorpseArc ? 10.0f : 60.0f;
      mirror(corpseFacesRight);
      break;
  }
  if (!attackDirection) {
    rb->SetVelocity(engine::Vec2(0.0f, 0.0f));
    return;
  }
  const float rad = angle * 3.14159265358979f / 180.0f;
  rb->SetVelocity(engine::Vec2(speed * std::cos(rad), speed * std::sin(rad)));
}

engine::Vec3 EnemyDeathEffects::Origin() { return Transform().Position() + effectOrigin; }

SpriteFlash* EnemyDeathEffects::CorpseFlash() const {
  engine::SceneObject* body = corpse.Get();
  return body != nullptr ? body->Get<SpriteFlash>() : nullptr;
}

void EnemyDeathEffects::Freeze() {
  if (GameManager* gm = GameManager::UnsafeInstance()) gm->FreezeMoment(1);
}

void EnemyDeathEffects::EmitEffects() {
  switch (enemyDeathType) {
    case EnemyDeathTypes::Infected:
      EmitInfectedEffects();
      break;
    case EnemyDeathTypes::SmallInfected:
      EmitSmallInfectedEffects();
      break;
    case EnemyDeathTypes::LargeInfected:
      EmitLargeInfectedEffects();
      break;
    default:
      engine::Log::Warning(engine::Format("Enemy death type {0} not implemented!", EnemyDeathTypeName(enemyDeathType)),
                           &Object());
      break;
  }
}

void EnemyDeathEffects::EmitInfectedEffects() {
  EmitSound();
  if (SpriteFlash* flash = CorpseFlash()) flash->flashInfected();
  const engine::Vec3 at = Origin();
  SetScaleXY(hiteffects::Spawn(deathWaveInfectedPrefab, at), 1.25f, 1.25f);
  Bleed(at, 8, 10, 15.0f, 20.0f, 0.0f, 360.0f);
  hiteffects::Spawn(deathPuffMedPrefab, at);
  ShakeCameraIfVisible("EnemyKillShake");
}

void EnemyDeathEffects::EmitSmallInfectedEffects() {
  const engine::Vec3 position = Transform().Position();
  PlayClip(enemyDeathSwordClip, audioPlayerPrefab.Get(), position, 1.2f, 1.4f);
  PlayClip(enemyDamageClip, audioPlayerPrefab.Get(), position, 1.2f, 1.4f);
  const engine::Vec3 at = Origin();
  SetScaleXY(hiteffects::Spawn(deathWaveInfectedSmallPrefab, at), 0.5f, 0.5f);
  Bleed(at, 8, 10, 15.0f, 20.0f, 0.0f, 360.0f);
}

void EnemyDeathEffects::EmitLargeInfectedEffects() {
  const engine::Vec3 position = Transform().Position();
  PlayClip(enemyDeathSwordClip, audioPlayerPrefab.Get(), position, 0.75f, 0.75f);
  PlayClip(enemyDamageClip, audioPlayerPrefab.Get(), position, 0.75f, 0.75f);
  if (SpriteFlash* flash = CorpseFlash()) flash->flashInfected();
  const engine::Vec3 at = Origin();
  hiteffects::Spawn(deathPuffLargePrefab, at);
  ShakeCameraIfVisible("AverageShake");
  SetScaleXY(hiteffects::Spawn(deathWaveInfectedPrefab, at), 2.0f, 2.0f);
  Bleed(at, 75, 80, 20.0f, 25.0f, 0.0f, 360.0f);
}

void EnemyDeathEffects::EmitSound() {
  const engine::Vec3 at = Transform().Position();
  enemyDeathSwordAudio.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), at);
  enemyDamageAudio.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), at);
}

void EnemyDeathEffects::ShakeCameraIfVisible(std::string_view eventName) {
  engine::Renderer* renderer = Object().Get<engine::Renderer>();
  if (renderer == nullptr) renderer = Object().GetInChildren<engine::Renderer>();
  if (renderer == nullptr || !renderer->IsSeen()) return;
  GameCameras* cameras = GameCameras::instance();
  if (cameras == nullptr) return;
  if (engine::Machine* shake = cameras->cameraShakeFSM.Get()) shake->SendEvent(eventName);
}

void EnemyDeathEffects::EmitEssence() {
  PlayerData& pd = PlayerData::instance();
  if (!pd.GetBool("hasDreamNail")) return;
  const bool charm = pd.GetBool("equippedCharm_30");
  const bool spent = pd.GetInt("dreamOrbsSpent") > 0;
  const int odds = charm ? (spent ? 40 : 200) : (spent ? 60 : 300);
  if (engine::Random::Int(0, odds) != 0) return;
  hiteffects::Spawn(dreamEssenceCorpseGetPrefab, Origin());
  pd.IntAdd("dreamOrbs", 1);
  pd.IntAdd("dreamOrbsSpent", -1);
  EventRegister::SendEvent("DREAM ORB COLLECT");
}
