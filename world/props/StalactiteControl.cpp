/*
 * Hangs a stalactite as a kinematic body until the hero enters its zone or a nail attack strikes
 * it, either of which starts Fall. Fall frees the loose parts, arms the damage, makes the body
 * dynamic and sets fallen last. From then on touching terrain leads to Land, which leaves the
 * embedded version behind and switches this object off. A nail hit instead shatters it or sends it
 * flying, and takes away its damage to the hero for good.
 */
#include "world/props/StalactiteControl.h"

#include <cmath>

#include "combat/DamageEnemies.h"
#include "combat/DamageHero.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "foundation/ObjectPool.h"
#include "world/triggers/TriggerEnterEvent.h"

REFLECT_TYPE(StalactiteControl, engine::Component) {
  REFLECT_FIELD(top);
  REFLECT_FIELD(startFallOffset);
  REFLECT_FIELD(startFallEffect);
  REFLECT_FIELD(startFallSound);
  REFLECT_FIELD(fallDelay);
  REFLECT_FIELD(fallEffect);
  REFLECT_FIELD(trailEffect);
  REFLECT_FIELD(nailStrikePrefab);
  REFLECT_FIELD(embeddedVersion);
  REFLECT_FIELD(landEffectPrefabs);
  REFLECT_FIELD(hitVelocity);
  REFLECT_FIELD(hitUpEffectPrefabs);
  REFLECT_FIELD(hitSound);
  REFLECT_FIELD(hitUpRockPrefabs);
  REFLECT_FIELD(spawnMin);
  REFLECT_FIELD(spawnMax);
  REFLECT_FIELD(speedMin);
  REFLECT_FIELD(speedMax);
  REFLECT_FIELD(breakSound);
  REFLECT_FIELD_NOSAVE(fallen);
}

namespace {
// A mask with the bit of layer 8 set, the same layer that TerrainLayer names by number; the two
// must change together.
constexpr uint32_t StalactiteTerrainMask = 1u << 8;
constexpr int TerrainLayer = 8;
constexpr float DegToRad = 3.14159265f / 180.0f;

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }
}  // namespace

void StalactiteControl::OnCreate() {
  body = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>());
  source = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
  heroDamage = engine::Ref<DamageHero>(Object().Get<DamageHero>());
  damageEnemies = engine::Ref<DamageEnemies>(Object().Get<DamageEnemies>());
}

void StalactiteControl::OnStart() {
  if (TriggerEnterEvent* zone = Object().GetInChildren<TriggerEnterEvent>()) {
    trigger = engine::Ref<TriggerEnterEvent>(zone);
    zone->OnTriggerEntered.Add(*this, &StalactiteControl::OnZoneEntered);
  }
  // Harmless while it hangs.
  if (DamageHero* damage = heroDamage.Get()) damage->damageDealt = 0;
  // Kinematic keeps it hanging in place until Fall makes the body dynamic.
  if (engine::Body2D* b = body.Get()) b->SetType(engine::BodyType2D::Kinematic);
  if (DamageEnemies* enemies = damageEnemies.Get()) enemies->SetEnabled(false);
}

void StalactiteControl::OnDestroy() {
  // The reference is already null once the zone has fired, so the handler is not removed twice.
  if (TriggerEnterEvent* zone = trigger.Get()) zone->OnTriggerEntered.Remove(*this, &StalactiteControl::OnZoneEntered);
}

void StalactiteControl::OnZoneEntered(engine::Shape2D& collider, engine::SceneObject&) {
  if (collider.Object().tag != "Player") return;
  const engine::Vec2 from = Flat(Transform().Position());
  const engine::Vec2 to = Flat(collider.Transform().Position());
  // Behind terrain the zone stays armed for a later entry.
  if (engine::Physics2D::Linecast(from, to, StalactiteTerrainMask)) return;
  StartRoutine(Fall(fallDelay));
  if (TriggerEnterEvent* zone = trigger.Get()) {
    // One entry is enough: without this a second entry during the delay would start another Fall.
    zone->OnTriggerEntered.Remove(*this, &StalactiteControl::OnZoneEntered);
    zone->Object().SetActive(false);
  }
  trigger = nullptr;
}

engine::Routine StalactiteControl::Fall(float delay) {
  engine::Transform* parent = Transform().Parent();
  // Handed to this object's parent before the offset below, so that it does not come down with the
  // stalactite.
  if (top) top->Transform().SetParent(parent, true);
  engine::Vec3 position = Transform().Position();
  // The first small slip, made before the wait as a warning: from y 12 with an offset of 0.5 it
  // hangs at 11.5 during the delay.
  position.y -= startFallOffset;
  Transform().SetPosition(position);
  if (engine::SceneObject* effect = startFallEffect.Get()) {
    effect->SetActive(true);
    effect->Transform().SetParent(parent, true);
  }
  if (engine::SoundSource* s = source.Get(); s != nullptr && startFallSound) s->PlayOnce(startFallSound);
  // A delay of 0, as used by NailHit, skips the only suspension point, so the rest follows in the
  // same run.
  if (delay > 0.0f) co_await engine::WaitSeconds(delay);
  if (engine::SceneObject* effect = fallEffect.Get()) {
    effect->SetActive(true);
    effect->Transform().SetParent(Transform().Parent(), true);
  }
  if (trailEffect) trailEffect->SetActive(true);
  // A strike in the meantime has dropped the marker: it stays harmless to the hero.
  if (DamageHero* damage = heroDamage.Get()) damage->damageDealt = 1;
  if (DamageEnemies* enemies = damageEnemies.Get()) enemies->SetEnabled(true);
  if (engine::Body2D* b = body.Get()) b->SetType(engine::BodyType2D::Dynamic);
  // Lets OnTriggerBegin accept terrain as a landing and keeps a later nail hit from starting
  // another fall.
  fallen = true;
}

void StalactiteControl::OnTriggerBegin(engine::Shape2D& other) {
  engine::SceneObject& object = other.Object();
  // The fallen test keeps terrain touched while hanging, such as the ceiling it grows from, from
  // counting as a landing.
  if (fallen && object.Layer() == TerrainLayer) {
    Land();
    return;
  }
  if (object.tag == "Nail Attack") NailHit(object);
}

void StalactiteControl::Land() {
  if (engine::Body2D* b = body.Get()) b->SetType(engine::BodyType2D::Kinematic);
  if (engine::SceneObject* trail = trailEffect.Get()) {
    // Detached because this object is switched off at the end of the method and would take a child
    // trail with it.
    trail->Transform().SetParent(nullptr, true);
    if (engine::ParticleEmitter* particles = trail->Get<engine::ParticleEmitter>()) particles->Stop(true, false);
  }
  if (engine::SceneObject* stump = embeddedVersion.Get()) {
    stump->SetActive(true);
    // Moved out to the parent for the same reason, so the stump outlasts the fallen piece.
    stump->Transform().SetParent(Transform().Parent(), true);
  }
  const engine::Vec3 position = Transform().Position();
  // Looks up to 10 units down for the ground surface, since the object's own position need not lie
  // on it.
  const engine::RayHit2D hit = engine::Physics2D::Raycast(Flat(position), {0.0f, -1.0f}, 10.0f, StalactiteTerrainMask);
  for (const engine::Ref<engine::SceneObject>& prefab : landEffectPrefabs) {
    engine::SceneObject* p = prefab.Get();
    if (p == nullptr) continue;
    // On a hit the effect sits on the ground but keeps its prefab's depth; on a miss it takes the
    // stalactite's full position.
    const engine::Vec3 at = hit ? engine::Vec3(hit.point.x, hit.point.y, p->Transform().Position().z) : position;
    ObjectPool::Spawn(p, at);
  }
  Object().SetActive(false);
}

void StalactiteControl::NailHit(engine::SceneObject& attack) {
  if (!fallen) StartRoutine(Fall(0.0f));
  if (DamageHero* damage = heroDamage.Get()) damage->damageDealt = 0;
  // Dropping the reference as well keeps a Fall still waiting on its delay from setting the damage
  // back to 1.
  heroDamage = nullptr;
  // A swing without the machine or its variable reads as 0, a slash to the right.
  const float d = FSMUtility::GetFloat(FSMUtility::LocateFSM(&attack, "damages_enemy"), "direction");
  const engine::Vec3 position = Transform().Position();
  // An upward strike, from 45 up to but not including 135 degrees, shatters the piece on the spot
  // instead of deflecting it.
  if (d >= 45.0f && d < 135.0f) {
    for (const engine::Ref<engine::SceneObject>& prefab : hitUpEffectPrefabs) {
      if (prefab) ObjectPool::Spawn(prefab.Get(), position);
    }
    FlingRocks();
    PlayBreakSound();
    Object().SetActive(false);
    return;
  }
  // Stays 0 for directions of 225 and above, which drive the piece straight down.
  float angle = 0.0f;
  if (d < 45.0f) angle = 45.0f;
  else if (d >= 135.0f && d < 225.0f) angle = -45.0f;
  if (engine::Body2D* b = body.Get()) {
    b->SetRotation(angle);
    // Without gravity the struck piece keeps to a straight line along its new angle.
    b->SetGravityScale(0.0f);
    // The downward unit vector turned by the angle about z.
    const float a = angle * DegToRad;
    // With hitVelocity 10, a strike to the right (45 degrees) gives about (7.07, -7.07), one to
    // the left (-7.07, -7.07), and a downward one (0, -10).
    b->SetVelocity({std::sin(a) * hitVelocity, -std::cos(a) * hitVelocity});
  }
  if (nailStrikePrefab) ObjectPool::Spawn(nailStrikePrefab.Get(), position);
  if (engine::SoundSource* s = source.Get(); s != nullptr && hitSound) s->PlayOnce(hitSound);
}

void StalactiteControl::FlingRocks() {
  engine::SceneObject* prefab = hitUpRockPrefabs.Get();
  if (prefab == nullptr) return;
  const int count = engine::Random::Int(spawnMin, spawnMax + 1);
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* rock = ObjectPool::Spawn(prefab, Transform().Position(), Transform().Rotation());
    // Speed and angle are drawn before the null check, so a failed spawn uses up the same random
    // values as a successful one.
    const int speed = engine::Random::Int(speedMin, speedMax);
    const float angle = engine::Random::Float(0.0f, 360.0f) * DegToRad;
    if (rock == nullptr) continue;
    if (engine::Body2D* b = rock->Get<engine::Body2D>()) {
      b->SetVelocity({static_cast<float>(speed) * std::cos(angle), static_cast<float>(speed) * std::sin(angle)});
    }
  }
}

void StalactiteControl::PlayBreakSound() {
  const engine::SoundSource* own = source.Get();
  if (own == nullptr || !breakSound) return;
  // One per shattered stalactite; it stays with its room.
  engine::SceneObject& holder = engine::SceneObject::Create("StalactiteBreakEffect");
  holder.Transform().SetPosition(Transform().Position());
  auto& voice = holder.AddComponent<engine::SoundSource>();
  // The sound needs a source of its own because NailHit switches this object off right afterwards.
  // Output, falloff and volume are copied so that it sounds as if it came from the stalactite.
  voice.outputGroup = own->outputGroup;
  voice.rolloffMode = own->rolloffMode;
  voice.minDistance = own->minDistance;
  voice.maxDistance = own->maxDistance;
  voice.volume = own->volume;
  voice.loop = false;
  voice.playOnEnable = false;
  voice.clip = breakSound;
  voice.Play();
}
