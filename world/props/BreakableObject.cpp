/*
 * A trigger contact tagged as a nail swing or a spell breaks the prop; other contacts are ignored.
 * A swing spawns its effects and selects one of four Direction records, which supplies the ranges
 * for flinging the debris, while a spell spawns one effect and borrows the upward record. Both
 * then share the rest: contents, debris, sound, camera shake and hiding the sprite. The activated
 * and inert flags guard the entry, so none of this runs twice or on distant scenery.
 */
#include "world/props/BreakableObject.h"

#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/Extensions.h"
#include "foundation/ObjectPool.h"
#include "presentation/GameCameras.h"
#include "world/props/PropBreaking.h"

REFLECT_RECORD_NAMED(BreakableObject::Direction, "BreakableObject.Direction") {
  REFLECT_FIELD(effectPrefab);
  REFLECT_FIELD(scale);
  REFLECT_FIELD(rotation);
  REFLECT_FIELD(minFlingSpeed);
  REFLECT_FIELD(maxFlingSpeed);
  REFLECT_FIELD(minFlingAngle);
  REFLECT_FIELD(maxFlingAngle);
}

REFLECT_TYPE(BreakableObject, engine::Component) {
  REFLECT_FIELD(flingDebris);
  REFLECT_FIELD(attackMagnitude);
  REFLECT_FIELD(right);
  REFLECT_FIELD(left);
  REFLECT_FIELD(up);
  REFLECT_FIELD(down);
  REFLECT_FIELD(containingParticles);
  REFLECT_FIELD(flingObjectRegister);
  REFLECT_FIELD(objectNailEffectPrefab);
  REFLECT_FIELD(midpointNailEffectPrefab);
  REFLECT_FIELD(spellHitEffectPrefab);
  REFLECT_FIELD(cutSound);
  REFLECT_FIELD(pitchMin);
  REFLECT_FIELD(pitchMax);
  REFLECT_FIELD_NOSAVE(activated);
}

void BreakableObject::OnCreate() { source = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>()); }

void BreakableObject::OnStart() {
  if (std::fabs(Transform().Position().z - 0.004f) <= 1.0f) return;
  // Far from the play plane: scenery that never reacts.
  inert = true;
  if (source) source->SetEnabled(false);
  if (engine::Shape2D* collider = Object().Get<engine::Shape2D>()) collider->SetEnabled(false);
  SetEnabled(false);
}

const BreakableObject::Direction* BreakableObject::DirectionOf(float degrees) const {
  // The first limit above the angle wins, so a boundary belongs to the next range: 45 is up, 135
  // is left and 225 is down. Angles below zero count as right.
  if (degrees < 45.0f) return &right;
  if (degrees < 135.0f) return &up;
  if (degrees < 225.0f) return &left;
  if (degrees < 360.0f) return &down;
  return nullptr;
}

void BreakableObject::OnTriggerBegin(engine::Shape2D& other) {
  if (activated || inert) return;
  engine::SceneObject& attack = other.Object();
  const engine::Vec3 at = Transform().Position();
  float magnitude = 1.0f;
  const Direction* direction = nullptr;
  if (attack.tag == "Nail Attack") {
    magnitude = attackMagnitude;
    const engine::Vec3 from = attack.Transform().Position();
    // Effects face away from the attack: one at x 3 against a prop at x 5 gives 1, the reverse
    // gives -1, and equal positions count as 1.
    const float side = at.x >= from.x ? 1.0f : -1.0f;
    auto face = [side](engine::SceneObject* effect) {
      if (effect == nullptr) return;
      // Taking the absolute value first makes the result independent of the way a reused copy was
      // last facing.
      Extensions::SetScaleX(effect->Transform(), std::fabs(effect->Transform().LocalScale().x) * side);
    };
    face(ObjectPool::Spawn(objectNailEffectPrefab.Get(), at));
    face(ObjectPool::Spawn(midpointNailEffectPrefab.Get(), (from + at) * 0.5f));
    direction = DirectionOf(propbreaking::SlashDirection(attack));
    if (direction != nullptr && direction->effectPrefab) {
      if (engine::SceneObject* effect = ObjectPool::Spawn(direction->effectPrefab.Get(), at)) {
        // Scale and rotation come whole from the record, replacing whatever the spawned copy had.
        effect->Transform().SetLocalScale(direction->scale);
        effect->Transform().SetLocalEuler(direction->rotation);
      }
    }
  } else if (attack.tag == "Hero Spell") {
    if (spellHitEffectPrefab) {
      ObjectPool::Spawn(spellHitEffectPrefab.Get(), at);
    } else {
      engine::Log::Info("No spell hit effect assigned to: " + Object().name, &Object());
    }
  } else {
    // Nothing has changed yet at this point, so the prop can still be broken later.
    return;
  }

  propbreaking::ReleaseContents(Transform(), at, containingParticles, flingObjectRegister);

  // Spells and swings beyond the four ranges have no record: their debris burst upwards.
  if (direction == nullptr) direction = &up;
  for (const engine::Ref<engine::SceneObject>& piece : flingDebris) {
    if (!piece) continue;
    piece->SetActive(true);
    if (engine::Body2D* body = piece->Get<engine::Body2D>()) {
      const float speed = engine::Random::Float(direction->minFlingSpeed, direction->maxFlingSpeed);
      const float angle = engine::Random::Float(direction->minFlingAngle, direction->maxFlingAngle);
      // Only a nail swing carries attackMagnitude; a spell keeps 1. With a drawn speed of 4 and
      // the default magnitude of 6, a swing gives an impulse of 24 and a spell 4, before the
      // body's mass is taken into account.
      body->AddForce(propbreaking::Heading(angle) * speed * magnitude, engine::ForceMode2D::Impulse);
    }
  }

  if (source && !cutSound.empty()) {
    // The upper bound is left out, so three clips give an index from 0 to 2. An empty list has no
    // valid index, hence the check above.
    const engine::Ref<engine::SoundClip>& clip = cutSound[engine::Random::Int(0, static_cast<int>(cutSound.size()))];
    Extensions::PlayOnSource(clip, source.Get(), pitchMin, pitchMax);
  }

  if (GameCameras* cameras = GameCameras::instance(); cameras != nullptr && cameras->cameraShakeFSM) {
    cameras->cameraShakeFSM->SendEvent("EnemyKillShake");
  }

  // Only the sprite is switched off; the object stays active, along with the sound source just
  // used.
  if (engine::SpriteDraw* sprite = Object().Get<engine::SpriteDraw>()) sprite->SetEnabled(false);
  activated = true;
}
