/*
 * Runs one pooled projectile from enabling to recycling. OnEnable rolls its life, size and damage
 * and clears the two flags that steer the rest. While `hasBounced` is unset OnFrame turns the
 * object along its velocity; a bounce ends that and throws it up again. A touch on the damager or
 * the end of its life leads to Burst, where `hasBurst` shuts out later touches, bounces and frames
 * until the object goes back to the pool.
 */
#include "hero/SpellFluke.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "combat/HealthManager.h"
#include "combat/HitInstance.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "foundation/FSMUtility.h"
#include "foundation/ObjectPoolExtensions.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "persistence/PlayerData.h"
#include "presentation/SpriteFlash.h"
#include "world/props/ObjectBounce.h"
#include "world/triggers/TriggerEnterEvent.h"

void SpellFluke::OnCreate() {
  animator = engine::Ref<SpriteAnimator>(Object().Get<SpriteAnimator>());
  meshRenderer = engine::Ref<engine::Renderer>(Object().Get<engine::Renderer>());
  body = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>());
  spriteFlash = engine::Ref<SpriteFlash>(Object().Get<SpriteFlash>());
  objectBounce = engine::Ref<ObjectBounce>(Object().Get<ObjectBounce>());
  if (TriggerEnterEvent* d = damager.Get()) {
    d->OnTriggerEntered.Add(*this, &SpellFluke::OnDamagerEntered);
    // Remembers the event actually subscribed to, so OnDestroy unsubscribes from that one even if
    // the public `damager` has been changed since.
    subscribedDamager = damager;
  }
  if (ObjectBounce* b = objectBounce.Get()) {
    b->OnBounce.Add(*this, &SpellFluke::OnBounce);
    subscribedBounce = objectBounce;
  }
}

void SpellFluke::OnDestroy() {
  if (TriggerEnterEvent* d = subscribedDamager.Get()) d->OnTriggerEntered.Remove(*this, &SpellFluke::OnDamagerEntered);
  if (ObjectBounce* b = subscribedBounce.Get()) b->OnBounce.Remove(*this, &SpellFluke::OnBounce);
}

// Undoes what the last burst did to a reused object: the renderer was off and the body kinematic.
void SpellFluke::OnEnable() {
  if (SpriteAnimator* a = animator.Get()) a->Play(airAnim);
  lifeEndTime = engine::Time::Now() + engine::Random::Float(2.0f, 3.0f);
  if (engine::Renderer* r = meshRenderer.Get()) r->SetEnabled(true);
  if (engine::Body2D* b = body.Get()) b->SetType(engine::BodyType2D::Dynamic);
  const std::shared_ptr<PlayerData> pd = PlayerData::sharedInstance();
  float scale = 0.0f;
  // The charm gives both a larger body and one more point of damage; the two size ranges meet at
  // 0.9.
  if (pd != nullptr && pd->equippedCharm_19) {
    scale = engine::Random::Float(0.9f, 1.2f);
    damage = 5;
  } else {
    scale = engine::Random::Float(0.7f, 0.9f);
    damage = 4;
  }
  Transform().SetLocalScale({scale, scale, 0.0f});
  if (SpriteFlash* f = spriteFlash.Get()) f->flashArmoured();
  hasBounced = false;
  hasBurst = false;
}

void SpellFluke::OnFrame() {
  if (hasBurst) return;
  if (!hasBounced) {
    if (const engine::Body2D* b = body.Get()) {
      const engine::Vec2 v = b->Velocity();
      // atan2 gives radians, turned here into degrees: a velocity of (3, 3) yields 45, and (-2, 0)
      // yields 180.
      const float angle = std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>;
      const engine::Vec3 euler = Transform().LocalEuler();
      Transform().SetLocalEuler({euler.x, euler.y, angle});
    }
  }
  if (engine::Time::Now() >= lifeEndTime) Burst();
}

void SpellFluke::OnDamagerEntered(engine::Shape2D& collider, engine::SceneObject&) {
  if (hasBurst) return;
  // With a depth of 2 the search covers the touched object, its parent and its grandparent. The
  // fluke bursts whether or not one of them took damage.
  DoDamage(&collider.Object(), 2, true);
}

// Each object visited gets the flash and the event, even when it has no health of its own. The
// climb stops at the first one that loses health. A dead one does not count as hit, so its parents
// are still tried.
void SpellFluke::DoDamage(engine::SceneObject* target, int upwardRecursionAmount, bool burst) {
  if (target == nullptr) return;
  bool hit = false;
  if (HealthManager* health = target->Get<HealthManager>()) {
    // Shielded enemies let the fluke fly on, unless spells get through their shield.
    if (health->IsInvincible() && target->tag != "Spell Vulnerable") return;
    if (!health->GetIsDead()) {
      health->SubtractHealth(damage);
      if (health->hp <= 0) health->Die(0.0f, AttackTypes::Generic, false);
      hit = true;
    }
  }
  if (SpriteFlash* flash = target->Get<SpriteFlash>()) flash->FlashShadowRecharge();
  FSMUtility::SendEventToGameObject(target, "TOOK DAMAGE", false);
  if (!hit && upwardRecursionAmount > 0) {
    if (engine::Transform* parent = target->Transform().Parent()) {
      // Passes false for `burst`, leaving the burst to the outermost call once the climb is over.
      DoDamage(&parent->Object(), upwardRecursionAmount - 1, false);
    }
  }
  if (burst) Burst();
}

void SpellFluke::OnBounce() {
  if (hasBurst) return;
  hasBounced = true;
  if (engine::Body2D* b = body.Get()) {
    const float x = engine::Random::Float(-5.0f, 5.0f);
    const float low = engine::Random::Float(7.3f, 15.0f);
    const float high = engine::Random::Float(20.0f, 25.0f);
    // The lower bound is at most 15 and the upper at least 20, so they cannot cross, which
    // std::clamp requires. With bounds 10 and 22, a vertical speed of -6 becomes 10 and 30 becomes
    // 22, so the fluke always leaves upwards.
    b->SetVelocity({x, std::clamp(b->Velocity().y, low, high)});
  }
  if (SpriteAnimator* a = animator.Get()) a->Play(flopAnim);
  const engine::Vec3 euler = Transform().LocalEuler();
  // Levels the sprite, since OnFrame no longer sets the angle after a bounce.
  Transform().SetLocalEuler({euler.x, euler.y, 0.0f});
}

void SpellFluke::Burst() {
  if (hasBurst) return;
  // Set before the routine starts, so a touch and an expired life in the same frame begin only one
  // sequence and recycle the object once.
  hasBurst = true;
  StartRoutine(BurstSequence());
}

engine::Routine SpellFluke::BurstSequence() {
  if (engine::Renderer* r = meshRenderer.Get()) r->SetEnabled(false);
  if (engine::Body2D* b = body.Get()) {
    b->SetVelocity({0.0f, 0.0f});
    b->SetAngularVelocity(0.0f);
    // A kinematic body ignores gravity and forces, which holds the hidden fluke in place while the
    // splat shows.
    b->SetType(engine::BodyType2D::Kinematic);
  }
  if (engine::SceneObject* splat = splatEffect.Get()) splat->SetActive(true);
  splatSounds.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), Transform().Position());
  co_await engine::WaitSeconds(1.0);
  ObjectPoolExtensions::Recycle(&Object());
}

REFLECT_TYPE(SpellFluke, engine::Component) {
  REFLECT_FIELD(airAnim);
  REFLECT_FIELD(flopAnim);
  REFLECT_FIELD(damager);
  REFLECT_FIELD(splatEffect);
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD(splatSounds);
  REFLECT_FIELD_NOSAVE(lifeEndTime);
  REFLECT_FIELD_NOSAVE(damage);
  REFLECT_FIELD_NOSAVE(hasBounced);
  REFLECT_FIELD_NOSAVE(hasBurst);
  REFLECT_FIELD_NOSAVE(animator);
  REFLECT_FIELD_NOSAVE(meshRenderer);
  REFLECT_FIELD_NOSAVE(body);
  REFLECT_FIELD_NOSAVE(spriteFlash);
  REFLECT_FIELD_NOSAVE(objectBounce);
}
