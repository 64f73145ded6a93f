/*
 * A blow enters through Hit, which spawns the strike effects, turns the blow's direction into a
 * range of fling angles and calls Break; BreakSelf reaches Break directly with an upward range.
 * Break swaps the static parts, throws the debris, releases the contents, plays the sounds, sends
 * the events and sets isBroken last. That flag is shared by the methods: it stops a second break,
 * and it is what the PersistentBoolItem saves and restores. OnStart settles whether the prop can
 * break at all, judged by its depth.
 */
#include "world/props/Breakable.h"

#include <cmath>
#include <limits>

#include "combat/DirectionUtils.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "foundation/Extensions.h"
#include "foundation/FSMUtility.h"
#include "foundation/ObjectPool.h"
#include "persistence/PersistentBoolItem.h"
#include "world/props/PropBreaking.h"
#include "presentation/audio/RandomAudioClipTable.h"
#include "presentation/audio/RandomAudioClipTableExtensions.h"

REFLECT_RECORD_NAMED(Breakable::FlingObject, "Breakable.FlingObject") {
  REFLECT_FIELD(referenceObject);
  REFLECT_FIELD(spawnMin);
  REFLECT_FIELD(spawnMax);
  REFLECT_FIELD(speedMin);
  REFLECT_FIELD(speedMax);
  REFLECT_FIELD(angleMin);
  REFLECT_FIELD(angleMax);
  REFLECT_FIELD(originVariation);
}

REFLECT_TYPE(Breakable, engine::Component) {
  REFLECT_FIELD(wholeRenderer);
  REFLECT_FIELD(wholeParts);
  REFLECT_FIELD(remnantParts);
  REFLECT_FIELD(debrisParts);
  REFLECT_FIELD(angleOffset);
  REFLECT_FIELD(inertBackgroundThreshold);
  REFLECT_FIELD(inertForegroundThreshold);
  REFLECT_FIELD(effectOffset);
  REFLECT_FIELD(audioSourcePrefab);
  REFLECT_FIELD(breakAudioEvent);
  REFLECT_FIELD(breakAudioClipTable);
  REFLECT_FIELD(dustHitRegularPrefab);
  REFLECT_FIELD(dustHitDownPrefab);
  REFLECT_FIELD(flingSpeedMin);
  REFLECT_FIELD(flingSpeedMax);
  REFLECT_FIELD(strikeEffectPrefab);
  REFLECT_FIELD(nailHitEffectPrefab);
  REFLECT_FIELD(spellHitEffectPrefab);
  REFLECT_FIELD(hitEventReciever);
  REFLECT_FIELD(forwardBreakEvent);
  REFLECT_FIELD(containingParticles);
  REFLECT_FIELD(flingObjectRegister);
  REFLECT_FIELD_NOSAVE(isBroken);
  REFLECT_METHOD(BreakSelf);
}

using propbreaking::Heading;

void Breakable::FlingObject::Fling(engine::Vec3 origin) const {
  if (!referenceObject) return;
  // Int leaves out its upper bound, so one is added to make spawnMax reachable: the defaults 25
  // and 30 give 25 to 30 copies. At the largest int the addition would overflow, so the bound is
  // then passed unchanged.
  const int count = engine::Random::Int(spawnMin, spawnMax < std::numeric_limits<int>::max() ? spawnMax + 1 : spawnMax);
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* copy = ObjectPool::Spawn(referenceObject.Get());
    if (copy == nullptr) continue;
    // The scatter is on x and y only, so copies keep the depth of the origin. With a variation of
    // 0.5 they land within half a unit to each side.
    const float dx = engine::Random::Float(-originVariation.x, originVariation.x);
    const float dy = engine::Random::Float(-originVariation.y, originVariation.y);
    copy->Transform().SetPosition(origin + engine::Vec3(dx, dy, 0.0f));
    if (engine::Body2D* body = copy->Get<engine::Body2D>()) {
      const float speed = engine::Random::Float(speedMin, speedMax);
      const float angle = engine::Random::Float(angleMin, angleMax);
      // A reused copy still carries the speed it was recycled with; the fling starts from rest.
      body->SetVelocity(engine::Vec2());
      // As an impulse, the drawn speed is divided by the body's mass, unlike the debris in Break,
      // whose velocity is set outright.
      body->AddForce(Heading(angle) * speed, engine::ForceMode2D::Impulse);
    }
  }
}

void Breakable::OnCreate() {
  // Looked up before the handlers below are added, because restoring a broken state uses it to
  // disable the collider.
  bodyCollider = engine::Ref<engine::Shape2D>(Object().Get<engine::Shape2D>());
  if (PersistentBoolItem* item = Object().Get<PersistentBoolItem>()) {
    item->OnGetSaveState.Add(*this, [this](bool& value) { value = isBroken; });
    item->OnSetSaveState.Add(*this, [this](bool value) {
      isBroken = value;
      // A restored prop only swaps its parts, disables its collider and sends HIT to its receiver;
      // no debris flies and no sound plays. A restored false changes no parts.
      if (isBroken) SetStaticPartsBroken(true);
    });
  }
}

void Breakable::OnStart() {
  // This comes before the depth test, so an override is called for inert props as well.
  CreateAdditionalDebrisParts(debrisParts);
  const float z = Transform().Position().z;
  // The limits themselves still count as breakable: with the defaults, a depth of 1 can break and
  // 1.5 cannot. An inert prop loses only this component and its enabled box; the object stays as
  // scenery.
  if (z > inertBackgroundThreshold || z < inertForegroundThreshold) {
    if (engine::BoxShape* box = Object().Get<engine::BoxShape>()) box->SetEnabled(false);
    engine::Destroy(*this);
    return;
  }
  // A state restored before this start already shows the remnants.
  if (!isBroken) {
    for (const engine::Ref<engine::SceneObject>& part : remnantParts) {
      if (part && part->OwnActive()) part->SetActive(false);
    }
  }
  // A prop mirrored on x needs its debris turned the other way, so -60 becomes 60.
  if (Transform().LocalScale().x < 0.0f) angleOffset = -angleOffset;
}

void Breakable::CreateAdditionalDebrisParts(std::vector<engine::Ref<engine::SceneObject>>&) {}

void Breakable::Hit(HitInstance damageInstance) {
  // Break makes the same check, but the effects below are spawned before it is reached.
  if (isBroken) return;
  const AttackTypes kind = damageInstance.AttackType;
  const bool aimed = kind == AttackTypes::Nail || kind == AttackTypes::Generic || kind == AttackTypes::Spell;
  // Kinds other than these three get an upward angle for the nail-hit effect and a multiplier of
  // 1. The switch below reads the blow's own Direction for all kinds.
  const float impactAngle = aimed ? damageInstance.Direction : 90.0f;
  float multiplier = aimed ? damageInstance.MagnitudeMultiplier : 1.0f;
  const engine::Vec3 at = Transform().Position();

  if (kind == AttackTypes::Spell) {
    if (engine::SceneObject* effect = ObjectPool::Spawn(spellHitEffectPrefab.Get(), at)) {
      Extensions::SetPositionZ(effect->Transform(), 0.0031f);
    }
  } else {
    ObjectPool::Spawn(strikeEffectPrefab.Get(), at);
    engine::Vec3 midpoint = at;
    // The effect sits halfway between attacker and prop: a source at x 2 and a prop at x 6 put it
    // at x 4. Without a source it stays on the prop.
    if (damageInstance.Source) midpoint = (damageInstance.Source->Transform().Position() + at) * 0.5f;
    SpawnNailHitEffect(nailHitEffectPrefab.Get(), midpoint, impactAngle);
  }

  float flingMin = 0.0f;
  float flingMax = 0.0f;
  engine::SceneObject* dust = dustHitRegularPrefab.Get();
  engine::Vec3 dustRotation;
  // Each case sets the fling range and the dust's rotation, and may alter angleOffset, which Break
  // adds to the debris. The switch must therefore come before the call to Break.
  switch (DirectionUtils::GetCardinalDirection(damageInstance.Direction)) {
    case DirectionUtils::Right:
      flingMin = 30.0f;
      flingMax = 70.0f;
      dustRotation = {0.0f, 90.0f, 270.0f};
      break;
    case DirectionUtils::Up:
      flingMin = 70.0f;
      flingMax = 110.0f;
      angleOffset = 0.0f;
      // Upward blows throw harder: a magnitude of 2 becomes 3.
      multiplier *= 1.5f;
      dustRotation = {270.0f, 90.0f, 270.0f};
      break;
    case DirectionUtils::Left:
      flingMin = 120.0f;
      flingMax = 160.0f;
      // Debris thrown left turns the opposite way from debris thrown right, so -60 becomes 60, or
      // 60 becomes -60 on a mirrored prop.
      angleOffset = -angleOffset;
      dustRotation = {180.0f, 90.0f, 270.0f};
      break;
    default:
      flingMin = 160.0f;
      // 380 is 20 degrees past a full turn. Going beyond 360 keeps this a single range, from 160
      // through 270 round to 20.
      flingMax = 380.0f;
      angleOffset = 0.0f;
      dust = dustHitDownPrefab.Get();
      dustRotation = {-72.5f, -180.0f, -180.0f};
      break;
  }
  if (dust != nullptr) ObjectPool::Spawn(dust, at + effectOffset, engine::Quat::Euler(dustRotation));
  Break(flingMin, flingMax, multiplier);
}

engine::Transform* Breakable::SpawnNailHitEffect(engine::SceneObject* nailHitEffectPrefab, engine::Vec3 position,
                                                 float impactAngle) {
  if (nailHitEffectPrefab == nullptr) return nullptr;
  const int direction = DirectionUtils::GetCardinalDirection(impactAngle);
  float rotation = 0.0f;
  if (direction == DirectionUtils::Up) {
    rotation = engine::Random::Float(70.0f, 110.0f);
  } else if (direction == DirectionUtils::Down) {
    rotation = engine::Random::Float(250.0f, 290.0f);
  } else {
    // This is 20 degrees to either side of zero, written past 360 to stay one range. A leftward
    // blow draws from it too and is turned round by the negative x scale below.
    rotation = engine::Random::Float(340.0f, 380.0f);
  }
  engine::SceneObject* effect = ObjectPool::Spawn(nailHitEffectPrefab, position);
  if (effect == nullptr) return nullptr;
  engine::Transform& t = effect->Transform();
  const engine::Vec3 euler = t.LocalEuler();
  t.SetLocalEuler({euler.x, euler.y, rotation});
  const engine::Vec3 scale = t.LocalScale();
  // The scale is set outright rather than multiplied, so a reused copy does not keep the mirroring
  // of an earlier blow.
  t.SetLocalScale({direction == DirectionUtils::Left ? -1.5f : 1.5f, 1.5f, scale.z});
  return &t;
}

void Breakable::BreakSelf() {
  if (isBroken) return;
  Break(70.0f, 110.0f, 1.0f);
}

void Breakable::Break(float flingAngleMin, float flingAngleMax, float impactMultiplier) {
  // An inert prop is removed at the end of its first frame; until then it stays whole too.
  if (isBroken || IsPendingDestroy()) return;
  // This swap also disables the collider and sends HIT to the receiver.
  SetStaticPartsBroken(true);
  const engine::Vec3 at = Transform().Position();

  for (const engine::Ref<engine::SceneObject>& piece : debrisParts) {
    if (!piece) {
      engine::Log::Error(engine::Format("Unassigned debris part in {0}", Object().name), &Object());
      continue;
    }
    piece->SetActive(true);
    engine::Transform& t = piece->Transform();
    const engine::Vec3 euler = t.LocalEuler();
    // The turn is added to the piece's own rotation: a piece at 10 degrees with an offset of -60
    // ends at -50.
    t.SetLocalEuler({euler.x, euler.y, euler.z + angleOffset});
    if (engine::Body2D* body = piece->Get<engine::Body2D>()) {
      const float angle = engine::Random::Float(flingAngleMin, flingAngleMax);
      const float speed = engine::Random::Float(flingSpeedMin, flingSpeedMax);
      // The speed is drawn for each piece and then scaled. The defaults 10 to 17 with a multiplier
      // of 1.5 give 15 to 25.5.
      body->SetVelocity(Heading(angle) * speed * impactMultiplier);
    }
  }

  propbreaking::ReleaseContents(Transform(), at, containingParticles, flingObjectRegister);

  breakAudioEvent.SpawnAndPlayOneShot(audioSourcePrefab.Get(), at);
  RandomAudioClipTableExtensions::SpawnAndPlayOneShot(breakAudioClipTable.Get(), audioSourcePrefab.Get(), at);

  if (hitEventReciever) FSMUtility::SendEventToGameObject(hitEventReciever.Get(), "HIT");
  if (forwardBreakEvent) FSMUtility::SendEventToGameObject(&Object(), "BREAK");

  // The shake is optional: without the tagged object or its CameraShake machine, the break goes on
  // unshaken.
  if (engine::SceneObject* cameraParent = engine::World::FindWithTag("CameraParent")) {
    if (engine::Machine* shake = FSMUtility::LocateFSM(cameraParent, "CameraShake")) shake->SendEvent("EnemyKillShake");
  }

  if (bodyCollider) bodyCollider->SetEnabled(false);
  isBroken = true;
}

// Shows either the whole look or the remnants, never setting isBroken itself; the callers do that.
// An unassigned entry is logged and passed over, so the parts after it still switch.
void Breakable::SetStaticPartsBroken(bool broken) {
  if (wholeRenderer) wholeRenderer->SetEnabled(!broken);
  for (const engine::Ref<engine::SceneObject>& part : wholeParts) {
    if (part) {
      part->SetActive(!broken);
    } else {
      engine::Log::Error(engine::Format("Unassigned whole part in {0}", Object().name), &Object());
    }
  }
  for (const engine::Ref<engine::SceneObject>& part : remnantParts) {
    if (part) {
      part->SetActive(broken);
    } else {
      engine::Log::Error(engine::Format("Unassigned remnant part in {0}", Object().name), &Object());
    }
  }
  if (hitEventReciever) FSMUtility::SendEventToGameObject(hitEventReciever.Get(), "HIT");
  if (bodyCollider) bodyCollider->SetEnabled(!broken);
}
