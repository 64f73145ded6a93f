/*
 * Waits for a nail or spell hit, then bursts one time: effects, flung copies, sound, camera shake
 * and the switch to the broken look. OnStart fills each fling entry's pool with inactive copies,
 * and the burst only activates copies from there instead of creating them. The activated flag ties
 * the paths together: it blocks further hits, is what the persistent item saves, and when restored
 * as true leads straight to SetBroken. Until then a looping routine plays the idle and sweat
 * animations.
 */
#include "world/pickups/HealthCocoon.h"

#include <cmath>
#include <numbers>

#include "engine/audio/SoundSource.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "flow/GameManager.h"
#include "foundation/Extensions.h"
#include "foundation/FSMUtility.h"
#include "foundation/ObjectPoolExtensions.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "persistence/PersistentBoolItem.h"
#include "presentation/GameCameras.h"

REFLECT_RECORD(HealthCocoon::FlingPrefab) {
  REFLECT_FIELD(prefab);
  REFLECT_FIELD(pool);
  REFLECT_FIELD(minAmount);
  REFLECT_FIELD(maxAmount);
  REFLECT_FIELD(originVariation);
  REFLECT_FIELD(minSpeed);
  REFLECT_FIELD(maxSpeed);
  REFLECT_FIELD(minAngle);
  REFLECT_FIELD(maxAngle);
}

REFLECT_TYPE(HealthCocoon, engine::Component) {
  REFLECT_FIELD(slashEffects);
  REFLECT_FIELD(spellEffects);
  REFLECT_FIELD(effectOrigin);
  REFLECT_FIELD(flingPrefabs);
  REFLECT_FIELD(enableChildren);
  REFLECT_FIELD(disableChildren);
  REFLECT_FIELD(disableColliders);
  REFLECT_FIELD(cap);
  REFLECT_FIELD(capHitForce);
  REFLECT_FIELD(deathSound);
  REFLECT_FIELD(moveSound);
  REFLECT_FIELD(idleAnimation);
  REFLECT_FIELD(sweatAnimation);
  REFLECT_FIELD(waitMin);
  REFLECT_FIELD(waitMax);
  REFLECT_METHOD(SetScuttlerAmount);
}

namespace {

constexpr float SlashScale = 1.5f;
constexpr float SpellEffectZ = 0.0031f;

}  // namespace

void HealthCocoon::FlingPrefab::SetupPool(engine::Transform& parent) {
  const engine::SceneObject* original = prefab.Get();
  if (original == nullptr) return;
  if (maxAmount > 0) pool.reserve(static_cast<size_t>(maxAmount));
  // Counts the copies already there, so another call adds just the shortfall: with 2 in the pool
  // and maxAmount 5 it makes three more. A lowered maxAmount removes none.
  while (static_cast<int>(pool.size()) < maxAmount) {
    engine::SceneObject& copy = engine::Instantiate(*original, &parent);
    copy.Transform().SetLocalPosition(engine::Vec3());
    copy.SetActive(false);
    pool.emplace_back(&copy);
  }
}

void HealthCocoon::OnCreate() {
  source = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
  animator = engine::Ref<SpriteAnimator>(Object().Get<SpriteAnimator>());
  if (PersistentBoolItem* persistent = Object().Get<PersistentBoolItem>()) {
    persistent->OnGetSaveState.Add(*this, [this](bool& value) { value = activated; });
    persistent->OnSetSaveState.Add(*this, [this](bool value) {
      // A restored false only clears the flag; it does not bring back what SetBroken switched off.
      activated = value;
      if (activated) SetBroken();
    });
  }
}

void HealthCocoon::OnStart() {
  // A cocoon restored as burst before its own start stays still.
  if (!activated) animRoutine = StartRoutine(Animate());
  for (FlingPrefab& fling : flingPrefabs) fling.SetupPool(Transform());
}

void HealthCocoon::SetScuttlerAmount(int amount) {
  for (FlingPrefab& fling : flingPrefabs) {
    const engine::SceneObject* original = fling.prefab.Get();
    if (original == nullptr || original->name != "Health Scuttler") continue;
    fling.minAmount = amount;
    fling.maxAmount = amount;
    // Tops the pool up at once, because OnStart may already have filled it for a smaller
    // maxAmount. If OnStart comes later, it finds the pool full and adds nothing.
    fling.SetupPool(Transform());
    return;
  }
}

engine::Routine HealthCocoon::Animate() {
  while (true) {
    // This wait stands outside the null checks, so the endless loop still suspends on each round
    // when the sound source or animator is missing.
    co_await engine::WaitSeconds(engine::Random::Float(waitMin, waitMax));
    if (engine::SoundSource* s = source.Get(); s != nullptr && moveSound) s->PlayOnce(moveSound);
    if (SpriteAnimator* a = animator.Get()) {
      co_await engine::WaitSeconds(Extensions::PlayAnimGetTime(*a, sweatAnimation));
      // The animator is resolved again because it may have gone during the wait, which would leave
      // the earlier pointer dangling.
      if (SpriteAnimator* still = animator.Get()) still->Play(idleAnimation);
    }
  }
}

void HealthCocoon::OnTriggerBegin(engine::Shape2D& other) {
  if (activated) return;
  engine::SceneObject& attacker = other.Object();
  if (attacker.tag == "Nail Attack") {
    // A missing machine or variable reads as 0, a swing to the right.
    SpawnSlashEffects(FSMUtility::GetFloat(FSMUtility::LocateFSM(&attacker, "damages_enemy"), "direction"));
  } else if (attacker.tag == "Hero Spell") {
    SpawnSpellEffects();
  } else {
    // Only the nail or a spell bursts it: a dream nail, the hero's body or a geo piece does not.
    return;
  }

  // Set before the burst starts, so another trigger contact returns at the top and cannot fling or
  // count the cocoon twice.
  activated = true;
  for (const engine::Ref<engine::SceneObject>& child : enableChildren) {
    if (engine::SceneObject* o = child.Get()) o->SetActive(true);
  }
  if (engine::Body2D* body = cap.Get()) {
    body->Object().SetActive(true);
    const engine::Vec3 away = Transform().Position() - attacker.Transform().Position();
    const float length = away.Magnitude();
    // Pushes the cap away from the attacker. An offset of (3, 4, 0) has length 5 and gives (0.6,
    // 0.8), so a capHitForce of 10 makes an impulse of (6, 8). When the two positions coincide the
    // direction is zero, which avoids dividing by zero.
    const engine::Vec2 direction = length > 1e-5f ? engine::Vec2(away.x / length, away.y / length) : engine::Vec2();
    body->AddForce(direction * capHitForce, engine::ForceMode2D::Impulse);
  }
  FlingObjects();
  if (engine::SoundSource* s = source.Get(); s != nullptr && deathSound) s->PlayOnce(deathSound);
  SetBroken();
  if (GameManager* gm = GameManager::instance()) gm->AddToCocoonList();
  if (GameCameras* cameras = GameCameras::instance()) {
    if (engine::Machine* shake = cameras->cameraShakeFSM.Get()) shake->SendEvent("EnemyKillShake");
  }
}

// Turns the swing's angle in degrees into a random tilt for the effects. Directions 0 and 90 both
// take the first branch, around 360; 180 takes the second, around 90 and mirrored in x; 270 takes
// the third, around 270. From 360 upward the effects stay unrotated and unmirrored. The tilt is
// drawn once, so all effects of one hit share it.
void HealthCocoon::SpawnSlashEffects(float direction) {
  int rotation = 0;
  float scaleX = SlashScale;
  if (direction < 135.0f) {
    rotation = engine::Random::Int(340, 380);
  } else if (direction < 225.0f) {
    rotation = engine::Random::Int(70, 110);
    scaleX = -SlashScale;
  } else if (direction < 360.0f) {
    rotation = engine::Random::Int(250, 290);
  }
  const engine::Vec3 at = Transform().Position() + effectOrigin;
  for (const engine::Ref<engine::SceneObject>& effect : slashEffects) {
    engine::SceneObject* spawned =
        ObjectPoolExtensions::Spawn(effect.Get(), at, engine::Quat::Euler(0.0f, 0.0f, static_cast<float>(rotation)));
    if (spawned != nullptr) spawned->Transform().SetLocalScale(engine::Vec3(scaleX, SlashScale, 0.0f));
  }
}

void HealthCocoon::SpawnSpellEffects() {
  const engine::Vec3 at = Transform().Position() + effectOrigin;
  for (const engine::Ref<engine::SceneObject>& effect : spellEffects) {
    engine::SceneObject* spawned = ObjectPoolExtensions::Spawn(effect.Get(), at);
    if (spawned == nullptr) continue;
    engine::Vec3 position = spawned->Transform().Position();
    // Overrides the depth that came from the cocoon and effectOrigin, so spell effects all lie at
    // one fixed z.
    position.z = SpellEffectZ;
    spawned->Transform().SetPosition(position);
  }
}

void HealthCocoon::FlingObjects() {
  for (FlingPrefab& fling : flingPrefabs) {
    if (!fling.prefab) continue;
    // The + 1 lets maxAmount itself be drawn; with minAmount 1 and maxAmount 3 the call is Int(1,
    // 4).
    const int count = engine::Random::Int(fling.minAmount, fling.maxAmount + 1);
    for (int i = 0; i < count; ++i) {
      engine::SceneObject* copy = nullptr;
      for (const engine::Ref<engine::SceneObject>& pooled : fling.pool) {
        engine::SceneObject* candidate = pooled.Get();
        // An inactive copy counts as free. Activating it below is what claims it, so the next
        // round of the loop picks another one.
        if (candidate != nullptr && !candidate->OwnActive()) {
          copy = candidate;
          break;
        }
      }
      // The pool holds maxAmount copies, so it bounds the count.
      if (copy == nullptr) break;
      copy->SetActive(true);
      // Copies are parked at the cocoon's origin, so this scatters them around it: the default
      // originVariation of 0.5 shifts each by at most half a unit per axis.
      engine::Vec3 position = copy->Transform().Position();
      position.x += fling.originVariation.x * engine::Random::Float(-1.0f, 1.0f);
      position.y += fling.originVariation.y * engine::Random::Float(-1.0f, 1.0f);
      copy->Transform().SetPosition(position);
      if (engine::Body2D* body = copy->Get<engine::Body2D>()) {
        const float speed = engine::Random::Float(fling.minSpeed, fling.maxSpeed);
        // The angle is given in degrees and converted for cos and sin, counted from the positive x
        // axis: 90 at speed 10 throws a copy straight up with (0, 10).
        const float angle = engine::Random::Float(fling.minAngle, fling.maxAngle) * std::numbers::pi_v<float> / 180.0f;
        body->SetVelocity(engine::Vec2(std::cos(angle), std::sin(angle)) * speed);
      }
    }
  }
}

// The burst state without its effects: what a restored cocoon shows.
void HealthCocoon::SetBroken() {
  // Ends the idle loop so that it cannot play its sound or animation on a burst cocoon. The handle
  // is empty when a restore arrives before OnStart.
  if (animRoutine) {
    StopRoutine(animRoutine);
    animRoutine = engine::RoutineHandle();
  }
  // Hides the mesh and leaves the object active, because the flung copies are its children and
  // would go inactive with it.
  if (engine::Renderer* mesh = Object().Get<engine::Renderer>()) mesh->SetEnabled(false);
  for (const engine::Ref<engine::SceneObject>& child : disableChildren) {
    if (engine::SceneObject* o = child.Get()) o->SetActive(false);
  }
  for (const engine::Ref<engine::Shape2D>& collider : disableColliders) {
    if (engine::Shape2D* c = collider.Get()) c->SetEnabled(false);
  }
}
