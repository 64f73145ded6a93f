/*
 * Runs a pooled bullet from launch to recycling. OnEnable restores what the previous burst
 * changed, OnFrame shapes the flight from the body's velocity, and a solid contact, the hero's box
 * or OrbitShieldHit leads to Burst. The active flag gates them all: Burst clears it before
 * starting its routine, so the first hit wins and later ones are ignored until the bullet is
 * enabled again.
 */
#include "combat/EnemyBullet.h"

#include <cmath>

#include "combat/ProjectileShape.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Collision2DUtils.h"
#include "foundation/ObjectPoolExtensions.h"
#include "foundation/SpriteAnimation/SpriteAnimationClip.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"

REFLECT_TYPE(EnemyBullet, engine::Component) {
  REFLECT_FIELD(scaleMin);
  REFLECT_FIELD(scaleMax);
  REFLECT_FIELD_NOSAVE(scale);
  REFLECT_FIELD(stretchFactor);
  REFLECT_FIELD(stretchMinX);
  REFLECT_FIELD(stretchMaxY);
  REFLECT_FIELD(audioSourcePrefab);
  REFLECT_FIELD(impactSound);
  REFLECT_FIELD_NOSAVE(active);
  REFLECT_METHOD(OrbitShieldHit);
}

namespace {

// Seconds to show the impact clip before recycling: all but its last frame. None when the clip
// cannot play (missing, no frames, no positive finite rate), so the bullet is not kept forever.
std::optional<double> ImpactWait(const SpriteAnimator* animator) {
  if (animator == nullptr) return std::nullopt;
  const SpriteAnimationClip* clip = animator->GetClipByName("Impact");
  if (clip == nullptr || clip->frames.empty() || !std::isfinite(clip->fps) || clip->fps <= 0.0f) return std::nullopt;
  // Seven frames at 12 per second give 6 / 12 = 0.5 seconds; a single frame gives no wait.
  return static_cast<double>(static_cast<float>(clip->frames.size()) - 1.0f) / static_cast<double>(clip->fps);
}

}  // namespace

void EnemyBullet::OnCreate() {
  body = Object().Get<engine::Body2D>();
  anim = Object().Get<SpriteAnimator>();
  col = Object().Get<engine::Shape2D>();
}

void EnemyBullet::OnEnable() {
  active = true;
  scale = engine::Random::Float(scaleMin, scaleMax);
  // BurstRoutine leaves the collider off and the body kinematic. Both must be undone here, or a
  // reused bullet would neither fall nor hit.
  if (engine::Shape2D* c = col.Get()) c->SetEnabled(true);
  if (engine::Body2D* b = body.Get()) {
    b->SetType(engine::BodyType2D::Dynamic);
    // This clears the velocity, so a launcher has to set its own after enabling the bullet.
    b->SetVelocity(engine::Vec2());
    b->SetAngularVelocity(0.0f);
  }
  if (SpriteAnimator* a = anim.Get()) a->Play("Idle");
}

void EnemyBullet::OnFrame() {
  if (!active) return;
  const engine::Body2D* b = body.Get();
  ProjectileShape::ApplyBulletFlight(Transform(), b != nullptr ? b->Velocity() : engine::Vec2(), scale, stretchFactor,
                                     stretchMinX, stretchMaxY);
}

void EnemyBullet::OnContactBegin(const engine::Contact2D& collision) {
  if (!active) return;
  Burst(Collision2DUtils::GetSafeContact(collision).Normal, true);
}

void EnemyBullet::OnTriggerBegin(engine::Shape2D& other) {
  if (!active || other.Object().tag != "HeroBox") return;
  // A trigger overlap supplies no contact normal, so a zero vector is passed with rotation turned
  // off.
  Burst(engine::Vec2(), false);
}

void EnemyBullet::OrbitShieldHit(engine::Ref<engine::Transform> shield) {
  if (!active) return;
  engine::Vec2 normal;
  if (const engine::Transform* s = shield.Get()) {
    const engine::Vec2 away = engine::Vec2(Transform().Position()) - engine::Vec2(s->Position());
    const float length = away.Magnitude();
    // A bullet at (3, 4) and a shield at (0, 0) are 5 apart, which gives the normal (0.6, 0.8).
    // When the two almost coincide the normal stays zero, which avoids dividing by a length near
    // zero.
    if (length > 0.00001f) normal = away * (1.0f / length);
  }
  Burst(normal, true);
}

void EnemyBullet::Burst(engine::Vec2 normal, bool rotate) {
  active = false;
  StartRoutine(BurstRoutine(normal, rotate));
}

engine::Routine EnemyBullet::BurstRoutine(engine::Vec2 normal, bool rotate) {
  engine::Transform& t = Transform();
  // Replaces the flight stretch with the plain size drawn in OnEnable; OnFrame no longer writes
  // the scale once active is false.
  t.SetLocalScale(engine::Vec3(scale, scale, t.LocalScale().z));
  if (engine::Body2D* b = body.Get()) {
    // A kinematic body is not moved by gravity or collisions, so the impact clip plays where the
    // bullet struck.
    b->SetType(engine::BodyType2D::Kinematic);
    b->SetVelocity(engine::Vec2());
    b->SetAngularVelocity(0.0f);
  }
  if (SpriteAnimator* a = anim.Get()) a->Play("Impact");
  ProjectileShape::ApplyImpactRotation(t, normal, rotate);
  impactSound.SpawnAndPlayOneShot(audioSourcePrefab.Get(), t.Position());
  co_await engine::NextFrame{};
  // The collider stays on until the frame after the hit; contacts in between are ignored because
  // active is already false.
  if (engine::Shape2D* c = col.Get()) c->SetEnabled(false);
  // If the clip cannot play there is no wait, and the bullet is recycled straight away.
  if (const std::optional<double> wait = ImpactWait(anim.Get())) co_await engine::WaitSeconds(*wait);
  ObjectPoolExtensions::Recycle(&Object());
}
