/*
 * Decides what a hit does to an enemy and carries the result through to its death. Hit drops the
 * hits that do not count and sends the rest to Invincible when the armour covers their direction,
 * or to TakeDamage. TakeDamage lowers hp and ends in NonFatalHit for a survivor or Die for a kill,
 * while ApplyExtraDamage reaches Die without passing armour or evasion. The gates in Hit rest on
 * two shared fields: isDead, and evasionByHitRemaining, which blocked and taken hits refill and
 * OnFrame runs down. Components are looked up in OnCreate, and OnStart then settles the starting
 * hp and the receiver of the kill event.
 */
#include "combat/HealthManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bossrush/BossScene.h"
#include "bossrush/BossSceneController.h"
#include "bossrush/RavazirovIcon.h"
#include "combat/DamageHero.h"
#include "combat/DirectionUtils.h"
#include "combat/EnemyDeathEffects.h"
#include "combat/IHitEffectReciever.h"
#include "combat/Recoil.h"
#include "engine/audio/Snapshot.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/BoxShape.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "engine/sprites/ToolkitSprite.h"
#include "flow/GameManager.h"
#include "foundation/CheatManager.h"
#include "foundation/FSMUtility.h"
#include "foundation/FlingUtils.h"
#include "foundation/ObjectPool.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/HeroController.h"
#include "persistence/PersistentBoolItem.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"
#include "world/DontClinkGates.h"
#include "world/pickups/GeoControl.h"

REFLECT_RECORD(HealthManager::HPScaleCV) {
  REFLECT_FIELD(level1);
  REFLECT_FIELD(level2);
  REFLECT_FIELD(level3);
}

REFLECT_TYPE(HealthManager, engine::Component) {
  REFLECT_FIELD_NOSAVE(boxCollider);
  REFLECT_FIELD_NOSAVE(recoil);
  REFLECT_FIELD_NOSAVE(hitEffectReceiver);
  REFLECT_FIELD_NOSAVE(enemyDeathEffects);
  REFLECT_FIELD_NOSAVE(animator);
  REFLECT_FIELD_NOSAVE(sprite);
  REFLECT_FIELD_NOSAVE(damageHero);
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD(regularInvincibleAudio);
  REFLECT_FIELD(blockHitPrefab);
  REFLECT_FIELD(strikeNailPrefab);
  REFLECT_FIELD(slashImpactPrefab);
  REFLECT_FIELD(fireballHitPrefab);
  REFLECT_FIELD(sharpShadowImpactPrefab);
  REFLECT_FIELD(corpseSplatPrefab);
  REFLECT_FIELD(enemyDeathSwordAudio);
  REFLECT_FIELD(enemyDamageAudio);
  REFLECT_FIELD(smallGeoPrefab);
  REFLECT_FIELD(mediumGeoPrefab);
  REFLECT_FIELD(largeGeoPrefab);
  REFLECT_FIELD(hp);
  REFLECT_FIELD(enemyType);
  REFLECT_FIELD(effectOrigin);
  REFLECT_FIELD(ignoreKillAll);
  REFLECT_FIELD(hpScale);
  REFLECT_FIELD(battleScene);
  REFLECT_FIELD(sendHitTo);
  REFLECT_FIELD(sendKilledToObject);
  REFLECT_FIELD(sendKilledToName);
  REFLECT_FIELD(smallGeoDrops);
  REFLECT_FIELD(mediumGeoDrops);
  REFLECT_FIELD(largeGeoDrops);
  REFLECT_FIELD(megaFlingGeo);
  REFLECT_FIELD(hasAlternateHitAnimation);
  REFLECT_FIELD(alternateHitAnimation);
  REFLECT_FIELD(invincible);
  REFLECT_FIELD(invincibleFromDirection);
  REFLECT_FIELD(preventInvincibleEffect);
  REFLECT_FIELD(hasAlternateInvincibleSound);
  REFLECT_FIELD(alternateInvincibleSound);
  REFLECT_FIELD(deathAudioSnapshot);
  REFLECT_FIELD(hasSpecialDeath);
  REFLECT_FIELD(deathReset);
  REFLECT_FIELD(damageOverride);
  REFLECT_FIELD(ignoreAcid);
  REFLECT_FIELD(showRavazirovIcon);
  REFLECT_FIELD(showRavAzirovDelay);
  REFLECT_FIELD(unlockBossScene);
  REFLECT_FIELD(ignoreHazards);
  REFLECT_FIELD(ignoreWater);
  REFLECT_FIELD(invulnerableTime);
  REFLECT_FIELD(semiPersistent);
  REFLECT_FIELD_NOSAVE(isDead);
  REFLECT_FIELD_NOSAVE(sendKilledTo);
  REFLECT_FIELD_NOSAVE(evasionByHitRemaining);
  REFLECT_FIELD_NOSAVE(directionOfLastAttack);
  REFLECT_FIELD_NOSAVE(stunControlFSM);
  REFLECT_FIELD_NOSAVE(notifiedBattleScene);
  REFLECT_METHOD(SubtractHealth);
  REFLECT_METHOD(NonFatalHit);
  REFLECT_METHOD(ApplyExtraDamage);
  REFLECT_METHOD(SendDeathEvent);
  REFLECT_METHOD(SetBattleScene);
  REFLECT_METHOD(GetAttackDirection);
  REFLECT_METHOD(SetPreventInvincibleEffect);
  REFLECT_METHOD(SetGeoSmall);
  REFLECT_METHOD(SetGeoMedium);
  REFLECT_METHOD(SetGeoLarge);
  REFLECT_METHOD(GetIsDead);
  REFLECT_METHOD(SetIsDead);
  REFLECT_METHOD(SetDamageOverride);
  REFLECT_METHOD(SetSendKilledToObject);
  REFLECT_METHOD(CheckInvincible);
  REFLECT_METHOD(CheckPersistence);
}

namespace {

// The lowest value Subtract returns: 10 hit points less 9999 damage gives -50.
constexpr int32_t HpFloor = -50;
constexpr float EvasionAfterBlock = 0.15f;
constexpr float EvasionAfterHit = 0.2f;
constexpr float FlatImpactZ = 0.0031f;
constexpr float DeathSnapshotBlend = 6.0f;
constexpr float GeoBonusFactor = 0.2f;

// Bits of the travel directions an armour value covers: Right 1, Up 2, Left 4, Down 8.
constexpr uint8_t ArmourMasks[] = {0xF, 0x1, 0x2, 0x4, 0x8, 0x3, 0x6, 0xA, 0xB, 0xE, 0x9, 0xC};

// Accepts null, so callers can pass an empty reference's object without checking it first.
void SendTo(engine::SceneObject* object, std::string_view eventName) {
  if (object != nullptr) FSMUtility::SendEventToGameObject(object, eventName);
}

void SendToCameraShake(std::string_view eventName) {
  GameCameras* cameras = GameCameras::instance();
  if (cameras == nullptr) return;
  if (engine::Machine* shake = cameras->cameraShakeFSM.Get()) shake->SendEvent(eventName);
}

// Gives null when the prefab is not set, so an effect left out of an enemy's setup is skipped.
// Callers that touch the result must check it.
engine::SceneObject* SpawnPooled(const engine::Ref<engine::SceneObject>& prefab, engine::Vec3 position,
                                 engine::Quat rotation = engine::Quat::Identity()) {
  engine::SceneObject* t = prefab.Get();
  return t != nullptr ? ObjectPool::Spawn(t, position, rotation) : nullptr;
}

void SetWorldZ(engine::SceneObject* object, float z) {
  if (object == nullptr) return;
  engine::Vec3 p = object->Transform().Position();
  p.z = z;
  object->Transform().SetPosition(p);
}

// The hit points left after `damage`, floored; wide arithmetic so a huge hit cannot wrap.
int32_t Subtract(int32_t hp, int64_t damage) {
  // Negative damage adds hit points, which is why the upper end is held as well as the floor.
  const int64_t left = std::max(int64_t(hp) - damage, int64_t(HpFloor));
  return int32_t(std::min(left, int64_t(std::numeric_limits<int32_t>::max())));
}

// The product of damage and multiplier in single precision, rounded half to even. A product
// that is not a number or lies beyond the int range is held at the range's ends.
int64_t ScaledDamage(int32_t damageDealt, float multiplier) {
  // 5 damage at 1.5 is 7.5 and becomes 8, while 5 at 0.5 is 2.5 and becomes 2, as halves go to the
  // even neighbour.
  const float product = float(damageDealt) * multiplier;
  // A product that is not a number counts as no damage, as it would slip through both range tests
  // below.
  if (std::isnan(product)) return 0;
  const float rounded = std::nearbyint(product);
  // The limit is written as 2 to the power of 31 because a float cannot hold 2147483647 exactly.
  // Testing before the cast matters, since converting a float beyond the integer's range is
  // undefined.
  if (rounded >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (rounded <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return int64_t(rounded);
}

}  // namespace

// The placed value stands outside boss scenes, for levels other than 0 to 2 and for levels left at
// 0. With level1 at 500 and level2 at 0, boss level 0 gives 500 and boss level 1 keeps the placed
// hit points.
int32_t HealthManager::HPScaleCV::GetScaledHP(int32_t originalHP) const {
  BossSceneController* controller = BossSceneController::Instance.Get();
  if (!BossSceneController::IsBossScene() || controller == nullptr) return originalHP;
  int32_t picked = 0;
  switch (controller->bossLevel) {
    case 0: picked = level1; break;
    case 1: picked = level2; break;
    case 2: picked = level3; break;
    default: return originalHP;
  }
  return picked > 0 ? picked : originalHP;
}

void HealthManager::OnCreate() {
  engine::SceneObject& self = Object();
  boxCollider = engine::Ref<engine::BoxShape>(self.Get<engine::BoxShape>());
  recoil = engine::Ref<Recoil>(self.Get<Recoil>());
  // The receiver is found by its interface but held as a component, because the reference tracks
  // components. HitEffects casts it back for each use, and an enemy without a receiver simply
  // keeps an empty reference.
  hitEffectReceiver = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(self.Get<IHitEffectReciever>()));
  enemyDeathEffects = engine::Ref<EnemyDeathEffects>(self.Get<EnemyDeathEffects>());
  animator = engine::Ref<SpriteAnimator>(self.Get<SpriteAnimator>());
  sprite = engine::Ref<engine::ToolkitSprite>(self.Get<engine::ToolkitSprite>());
  damageHero = engine::Ref<DamageHero>(self.Get<DamageHero>());
  // The first machine with either name wins; later ones are not looked at.
  for (engine::Machine* machine : engine::Machine::AllOn(self)) {
    if (machine->Name() == "Stun Control" || machine->Name() == "Stun") {
      stunControlFSM = engine::Ref<engine::Machine>(machine);
      break;
    }
  }
  if (PersistentBoolItem* item = self.Get<PersistentBoolItem>()) {
    persistentItem_ = engine::Ref<engine::Component>(item);
    // Both handlers capture this object, so the tokens are kept for OnDestroy to take them off
    // again.
    saveToken_ = item->OnGetSaveState.Add(*this, [this](bool& value) { OnPersistentSave(value); });
    restoreToken_ = item->OnSetSaveState.Add(*this, [this](bool value) { OnPersistentRestore(value); });
  }
}

// Takes the save handlers off so that the item cannot call into a destroyed enemy. An enemy that
// had no item has an empty reference here and skips this.
void HealthManager::OnDestroy() {
  if (auto* item = dynamic_cast<PersistentBoolItem*>(persistentItem_.Get())) {
    item->OnGetSaveState.Remove(saveToken_);
    item->OnSetSaveState.Remove(restoreToken_);
  }
}

// The arena keeps its dead as they were: the colosseum's fights are fought anew.
void HealthManager::OnPersistentSave(bool& value) const {
  GameManager* gm = GameManager::UnsafeInstance();
  // Returning early leaves value as the caller passed it, rather than writing false.
  if (gm != nullptr && gm->GetCurrentMapZone() == "COLOSSEUM") return;
  value = isDead;
}

void HealthManager::OnPersistentRestore(bool value) {
  GameManager* gm = GameManager::UnsafeInstance();
  if (gm != nullptr && gm->GetCurrentMapZone() == "COLOSSEUM") return;
  // Only a stored true has an effect; a stored false does not bring a dead enemy back.
  if (!value) return;
  isDead = true;
  Object().SetActive(false);
}

// Runs at each enabling, so an enemy that died earlier is switched off again when something
// re-enables it.
void HealthManager::OnEnable() { engine::StartRoutineByName(*this, CheckPersistenceKey); }

engine::Routine HealthManager::CheckPersistence() {
  // Looks at isDead one frame after enabling, so a restore that arrives within that frame still
  // counts.
  co_await engine::NextFrame{};
  if (isDead) Object().SetActive(false);
}

void HealthManager::OnStart() {
  evasionByHitRemaining = -1.0f;
  // A name takes precedence over the direct reference. If no object has that name, the error is
  // logged and nobody receives the kill event, even when sendKilledToObject is set.
  if (!sendKilledToName.empty()) {
    sendKilledTo = engine::Ref<engine::SceneObject>(engine::World::FindByName(sendKilledToName));
    if (!sendKilledTo) {
      engine::Log::Error(
          engine::Format("No object named \"{0}\" was found to send \"KILLED\" to", sendKilledToName), &Object());
    }
  } else if (sendKilledToObject) {
    sendKilledTo = sendKilledToObject;
  }
  // Kept because the next line overwrites hp, and the controller is told both the placed and the
  // scaled value.
  const int32_t placed = hp;
  hp = hpScale.GetScaledHP(placed);
  BossSceneController::ReportHealth(this, placed, hp, false);
}

void HealthManager::OnFrame() { evasionByHitRemaining -= engine::Time::Delta(); }

void HealthManager::Hit(HitInstance hitInstance) {
  // Hits stopped here leave no trace: no event goes out and the evasion window is not extended.
  if (isDead || evasionByHitRemaining > 0.0f || hitInstance.DamageDealt <= 0) return;
  SendTo(hitInstance.Source.Get(), "DEALT DAMAGE");
  const int direction = DirectionUtils::GetCardinalDirection(hitInstance.GetActualDirection(&Transform()));
  if (IsBlockingByDirection(direction, hitInstance.AttackType)) {
    Invincible(hitInstance);
  } else {
    TakeDamage(hitInstance);
  }
}

bool HealthManager::IsBlockingByDirection(int cardinalDirection, AttackTypes attackType) const {
  // For these two attack types the tag overrides the armour, so this test has to come before the
  // invincible one.
  if ((attackType == AttackTypes::Spell || attackType == AttackTypes::SharpShadow) &&
      Object().tag == "Spell Vulnerable") {
    return false;
  }
  if (!invincible) return false;
  // A value outside the table covers no side at all, so the hit is taken although invincible is
  // set.
  if (invincibleFromDirection < 0 || invincibleFromDirection >= int32_t(std::size(ArmourMasks))) return false;
  if (cardinalDirection < 0 || cardinalDirection > 3) return false;
  // The direction is the number of the bit to test. Armour value 5 has mask 0x3: direction 1 (Up)
  // shifts it to 1 and is blocked, direction 2 (Left) shifts it to 0 and is taken.
  return (ArmourMasks[invincibleFromDirection] >> cardinalDirection & 1) != 0;
}

// Answers a blocked hit without touching hp. Whatever effects are left out on the way, the evasion
// window at the end is set.
void HealthManager::Invincible(HitInstance hitInstance) {
  const int direction = DirectionUtils::GetCardinalDirection(hitInstance.GetActualDirection(&Transform()));
  directionOfLastAttack = direction;
  SendTo(&Object(), "BLOCKED HIT");
  SendTo(hitInstance.Source.Get(), "HIT LANDED");
  // With this component present, a block sends only the two events above and opens the evasion
  // window: no freeze, shake, spark or sound.
  if (Object().Get<DontClinkGates>() == nullptr) {
    SendTo(&Object(), "HIT");
    if (!preventInvincibleEffect) {
      if (hitInstance.AttackType == AttackTypes::Nail) {
        if (HeroController* hero = HeroController::instance()) {
          // The hero is pushed against the blow's direction: a nail hit travelling left sends the
          // hero right. Upward and downward hits push nobody here.
          if (direction == DirectionUtils::Left) {
            hero->RecoilRight();
          } else if (direction == DirectionUtils::Right) {
            hero->RecoilLeft();
          }
        }
      }
      if (GameManager* gm = GameManager::UnsafeInstance()) gm->FreezeMoment(1);
      SendToCameraShake("EnemyKillShake");
      PlaceBlockEffect(hitInstance, direction);
      // The alternate sound replaces the regular one outright. If the enemy lacks a sound source
      // or the clip is unset, the block is silent.
      if (hasAlternateInvincibleSound) {
        engine::SoundSource* own = Object().Get<engine::SoundSource>();
        if (own != nullptr && alternateInvincibleSound) own->PlayOnce(alternateInvincibleSound);
      } else {
        regularInvincibleAudio.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), Transform().Position());
      }
    }
  }
  evasionByHitRemaining = EvasionAfterBlock;
}

// Puts the spark on the side of the box that the blow reaches first, turned to the blow's
// direction. Without a box it appears at the enemy's own position, unturned, and no directional
// event is sent.
void HealthManager::PlaceBlockEffect(const HitInstance& hitInstance, int direction) {
  const engine::Vec3 p = Transform().Position();
  // A hit without a source (a kill event) places its spark from the enemy itself.
  const engine::SceneObject* source = hitInstance.Source.Get();
  const engine::Vec3 q = source != nullptr ? source->Transform().Position() : p;
  float x = p.x;
  float y = p.y;
  float angle = 0.0f;
  if (const engine::BoxShape* box = boxCollider.Get()) {
    const engine::Vec2 o = box->Offset();
    const engine::Vec2 s = box->Size();
    const char* eventName = nullptr;
    switch (direction) {
      case DirectionUtils::Right:
        // A blow travelling right lands on the left edge: an enemy at x 10 with a box 2 wide and
        // no offset gets its spark at x 9, at the striker's height.
        x = p.x + o.x - s.x / 2.0f;
        y = q.y;
        angle = 0.0f;
        eventName = "BLOCKED HIT R";
        break;
      case DirectionUtils::Up:
        x = q.x;
        // Keeps the spark from falling below the box's bottom edge. With that edge at 5, a striker
        // at height 3 gives 5, and one at 5.5 gives 5.5.
        y = std::max(q.y, p.y + o.y - s.y / 2.0f);
        angle = 90.0f;
        eventName = "BLOCKED HIT U";
        break;
      case DirectionUtils::Left:
        x = p.x + o.x + s.x / 2.0f;
        y = q.y;
        angle = 180.0f;
        eventName = "BLOCKED HIT L";
        break;
      default:
        x = q.x;
        // The mirror of the upward case: the spark goes no higher than the top edge.
        y = std::min(q.y, p.y + o.y + s.y / 2.0f);
        angle = 270.0f;
        eventName = "BLOCKED DOWN";
        break;
    }
    SendTo(&Object(), eventName);
  }
  SpawnPooled(blockHitPrefab, engine::Vec3(x, y, 0.0f), engine::Quat::Euler(0.0f, 0.0f, angle));
}

// Checks neither isDead, evasion nor armour; Hit does that, so a direct call bypasses all three.
// Events, recoil and impact effects come before the subtraction, so they happen for the killing
// hit too.
void HealthManager::TakeDamage(HitInstance hitInstance) {
  if (hitInstance.AttackType == AttackTypes::Acid && ignoreAcid) return;
  // Changes only this method's own copy of the hit. The multiplier and damageOverride below still
  // apply to it.
  if (CheatManager::IsInstaKillEnabled) hitInstance.DamageDealt = 9999;
  const float actualDirection = hitInstance.GetActualDirection(&Transform());
  const int direction = DirectionUtils::GetCardinalDirection(actualDirection);
  directionOfLastAttack = direction;
  SendTo(&Object(), "HIT");
  SendTo(hitInstance.Source.Get(), "HIT LANDED");
  SendTo(&Object(), "TOOK DAMAGE");
  SendTo(sendHitTo.Get(), "HIT");
  if (Recoil* r = recoil.Get()) r->RecoilByDirection(direction, hitInstance.MagnitudeMultiplier);
  SpawnImpactEffects(hitInstance, direction);
  if (hitInstance.AttackType != AttackTypes::RuinsWater) {
    if (IHitEffectReciever* effects = HitEffects()) effects->RecieveHitEffect(actualDirection);
  }
  const int64_t damage = damageOverride ? 1 : ScaledDamage(hitInstance.DamageDealt, hitInstance.Multiplier);
  hp = Subtract(hp, damage);
  if (hp <= 0) {
    Die(actualDirection, hitInstance.AttackType, hitInstance.IgnoreInvulnerable);
    // Leaving here keeps the stun event and the call to NonFatalHit below for enemies with hit
    // points left.
    return;
  }
  NonFatalHit(hitInstance.IgnoreInvulnerable);
  if (engine::Machine* stun = stunControlFSM.Get()) stun->SendEvent("STUN DAMAGE");
}

IHitEffectReciever* HealthManager::HitEffects() const {
  return dynamic_cast<IHitEffectReciever*>(hitEffectReceiver.Get());
}

// Picks the impact effect by attack type. Of the arguments, direction matters only to the slash of
// nail and nail beam hits.
void HealthManager::SpawnImpactEffects(const HitInstance& hitInstance, int direction) {
  const engine::Vec3 at = Transform().Position() + effectOrigin;
  switch (hitInstance.AttackType) {
    case AttackTypes::Nail:
      if (enemyType != 3 && enemyType != 6) {
        if (HeroController* hero = HeroController::instance()) hero->SoulGain();
      }
      // A nail hit adds the soul gain and then shares the beam's impact effects.
      [[fallthrough]];
    case AttackTypes::NailBeam: {
      // Between striker and struck; without a striker, on the enemy.
      const engine::Vec3 own = Transform().Position();
      const engine::SceneObject* source = hitInstance.Source.Get();
      const engine::Vec3 from = source != nullptr ? source->Transform().Position() : own;
      // The midpoint, shifted by effectOrigin: a striker at x 2 and an enemy at x 6 put the
      // effects at x 4 plus the offset.
      const engine::Vec3 m = (from + own) * 0.5f + effectOrigin;
      SpawnPooled(strikeNailPrefab, m);
      if (engine::SceneObject* slash = SpawnPooled(slashImpactPrefab, m)) {
        // The slash gets a random tilt within 40 degrees, centred on the blow: 340 to 380 is
        // around 0, 70 to 110 around 90 for up, 250 to 290 around 270 for down. A left hit keeps
        // the first range and mirrors the sprite through a negative x scale.
        int lo = 340;
        engine::Vec3 scale(1.5f, 1.5f, 1.0f);
        if (direction == DirectionUtils::Up) lo = 70;
        if (direction == DirectionUtils::Down) lo = 250;
        if (direction == DirectionUtils::Left) scale.x = -1.5f;
        slash->Transform().SetEuler(engine::Vec3(0.0f, 0.0f, float(engine::Random::Int(lo, lo + 40))));
        slash->Transform().SetLocalScale(scale);
      }
      break;
    }
    case AttackTypes::Generic:
      // SetWorldZ takes the null that an unset prefab gives.
      SetWorldZ(SpawnPooled(strikeNailPrefab, at), FlatImpactZ);
      break;
    case AttackTypes::Spell:
      SetWorldZ(SpawnPooled(fireballHitPrefab, at), FlatImpactZ);
      break;
    case AttackTypes::SharpShadow:
      SpawnPooled(sharpShadowImpactPrefab, at);
      break;
    case AttackTypes::Acid:
    case AttackTypes::Splatter:
    case AttackTypes::RuinsWater:
      break;
  }
}

// hp can reach 0 or less here while the enemy lives on. Within this class, death then follows only
// from a later TakeDamage or ApplyExtraDamage.
void HealthManager::SubtractHealth(int damageDealt) { hp = Subtract(hp, damageOverride ? 1 : damageDealt); }

// An alternate hit animation takes the place of the evasion window, so such an enemy can be hit
// again at once. With ignoreEvasion set, neither happens.
void HealthManager::NonFatalHit(bool ignoreEvasion) {
  if (ignoreEvasion) return;
  if (hasAlternateHitAnimation) {
    if (SpriteAnimator* a = animator.Get()) a->Play(alternateHitAnimation);
    return;
  }
  evasionByHitRemaining = EvasionAfterHit;
}

// Damage without a striker: there is no direction, no recoil and no impact effect, and an open
// evasion window does not stop it.
void HealthManager::ApplyExtraDamage(int damageAmount) {
  SendTo(&Object(), "EXTRA DAMAGED");
  hp = Subtract(hp, damageOverride ? 1 : damageAmount);
  // Passed on as Generic, which makes Die switch the kill freeze off.
  if (hp <= 0) Die(std::nullopt, AttackTypes::Generic, true);
}

// Runs the steps of a death in order. Everything above the hasSpecialDeath branch can run more
// than once for one enemy, because that branch returns with isDead still false.
void HealthManager::Die(std::optional<float> attackDirection, AttackTypes attackType, bool ignoreEvasion) {
  if (isDead) return;
  if (engine::ToolkitSprite* s = sprite.Get()) s->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  SendTo(&Object(), "ZERO HP");
  if (showRavazirovIcon) RavazirovIcon::ShowIcon(showRavAzirovDelay, unlockBossScene.Get());
  if (const BossScene* scene = unlockBossScene.Get()) {
    std::vector<std::string>& unlocked = PlayerData::instance().unlockedBossScenes;
    // Searched first so that a scene's name is added only once, however many times it is beaten.
    if (std::find(unlocked.begin(), unlocked.end(), scene->name) == unlocked.end()) unlocked.push_back(scene->name);
  }
  if (hasSpecialDeath) {
    // Treated like a survived hit, so the enemy gets its animation or evasion window while its
    // state machine takes over from the event sent above.
    NonFatalHit(ignoreEvasion);
    return;
  }
  // Set before the kill event and the death effects go out, so a further call to Die made in
  // answer to them stops at the guard.
  isDead = true;
  if (DamageHero* body = damageHero.Get()) body->damageDealt = 0;
  // Lowers the arena's count, for example from 3 to 2, at most once per enemy. The flag is
  // separate from isDead because SetIsDead can clear that one, and it is set only when the count
  // was really found and changed.
  if (battleScene && !notifiedBattleScene) {
    if (engine::Machine* control = FSMUtility::LocateFSM(battleScene.Get(), "Battle Control")) {
      engine::VariableTable& vars = control->Variables();
      if (vars.Exists("Battle Enemies", engine::VarType::Int)) {
        vars.SetInt("Battle Enemies", vars.GetInt("Battle Enemies") - 1);
        notifiedBattleScene = true;
      }
    }
  }
  if (engine::Snapshot* snapshot = deathAudioSnapshot.Get()) snapshot->BlendTo(DeathSnapshotBlend);
  SendTo(sendKilledTo.Get(), "KILLED");
  // A splattered enemy leaves by its own path: it is destroyed at once, drops no geo, sends no
  // death event to its effects component and does not raise OnDeath.
  if (attackType == AttackTypes::Splatter) {
    SendToCameraShake("AverageShake");
    engine::Log::Warning("Instantiate!", &Object());
    if (const engine::SceneObject* splat = corpseSplatPrefab.Get()) {
      engine::Instantiate(*splat, nullptr, Transform().Position() + effectOrigin, engine::Quat::Identity());
    }
    if (EnemyDeathEffects* effects = enemyDeathEffects.Get()) effects->EmitSound();
    engine::Destroy(Object());
    return;
  }
  if (attackType != AttackTypes::RuinsWater) DropGeo();
  if (EnemyDeathEffects* effects = enemyDeathEffects.Get()) {
    // The switch has to be set before RecieveDeathEvent is called, so that it is in place while
    // the death is handled.
    if (attackType == AttackTypes::Generic || attackType == AttackTypes::Acid || attackType == AttackTypes::RuinsWater) {
      effects->doKillFreeze = false;
    }
    effects->RecieveDeathEvent(attackDirection, deathReset, attackType == AttackTypes::Spell,
                               attackType == AttackTypes::RuinsWater || attackType == AttackTypes::Acid);
  }
  // Raised last, after the geo has been flung and the death effects have been told.
  SendDeathEvent();
}

// Flings the three sizes of geo one after another. The mega setting makes the pieces faster and
// widens their spread from 20 to 50 degrees around straight up.
void HealthManager::DropGeo() {
  const PlayerData& pd = PlayerData::instance();
  // The charm counts only while it is equipped and unbroken.
  const bool bonus = pd.equippedCharm_24 && !pd.brokenCharm_24;
  const float speedMin = megaFlingGeo ? 30.0f : 15.0f;
  const float speedMax = megaFlingGeo ? 45.0f : 30.0f;
  const float angleMin = megaFlingGeo ? 65.0f : 80.0f;
  const float angleMax = megaFlingGeo ? 115.0f : 100.0f;
  const struct {
    // Refers to this component's own prefab field, which outlives the table.
    const engine::Ref<engine::SceneObject>& prefab;
    int32_t count;
  } drops[] = {{smallGeoPrefab, smallGeoDrops}, {mediumGeoPrefab, mediumGeoDrops}, {largeGeoPrefab, largeGeoDrops}};
  for (const auto& drop : drops) {
    // The setters accept any number, so a negative amount is treated as none.
    const int32_t placed = std::max(drop.count, int32_t(0));
    // The bonus is a fifth, rounded up for each size separately: 7 pieces become 7 + 2 = 9, a
    // single piece becomes 2, and 0 stays 0.
    const int32_t count = bonus ? placed + int32_t(std::ceil(float(placed) * GeoBonusFactor)) : placed;
    FlingUtils::Config config;
    config.Prefab = drop.prefab;
    config.SpeedMin = speedMin;
    config.SpeedMax = speedMax;
    config.AngleMin = angleMin;
    config.AngleMax = angleMax;
    // Equal bounds give an exact count instead of a random one.
    config.AmountMin = count;
    config.AmountMax = count;
    std::optional<std::vector<engine::SceneObject*>> spawned = FlingUtils::SpawnAndFling(config, &Transform(), effectOrigin);
    // Only the extra pieces flash. With 7 placed and 9 spawned, flashing starts at index 7 and
    // covers the last two.
    if (bonus && spawned) SetGeoFlashing(*spawned, placed);
  }
}

void HealthManager::SendDeathEvent() { OnDeath.Raise(); }

void HealthManager::SetGeoFlashing(const std::vector<engine::SceneObject*>& gameObjects, int firstIndex) {
  // A negative index means from the start, and one past the end leaves the loop nothing to do.
  const int first = std::max(firstIndex, 0);
  // The size is turned into a signed number before the subtraction: an empty list then gives -1
  // and ends the loop, where an unsigned size would wrap around.
  for (int i = int(gameObjects.size()) - 1; i >= first; --i) {
    engine::SceneObject* piece = gameObjects[size_t(i)];
    if (piece == nullptr) continue;
    if (GeoControl* geo = piece->Get<GeoControl>()) geo->SetFlashing();
  }
}

// Null detaches the enemy from its arena. notifiedBattleScene is left alone, so an enemy that was
// already counted is not counted again in the new one.
void HealthManager::SetBattleScene(engine::SceneObject* newBattleScene) {
  battleScene = engine::Ref<engine::SceneObject>(newBattleScene);
}

void HealthManager::SetSendKilledToObject(engine::SceneObject* killedObject) {
  // Null keeps the present receiver. This sets the run-time target, which OnStart writes again
  // when a name or an object was configured, so in that case a call lasts only if it comes after
  // OnStart.
  if (killedObject != nullptr) sendKilledTo = engine::Ref<engine::SceneObject>(killedObject);
}
