/*
 * Answers a landing with pooled effects sized to the platform's box collider. OnContactBegin
 * filters the contact, spawns the sound, dust, stream and perhaps rocks, then sets isRunning and
 * cooldownTimer; OnFrame counts the timer down and clears isRunning. Contacts during the cooldown
 * are dropped, not queued, so a body that lands then and stays put sheds nothing later.
 */
#include "world/platforms/DustyPlatform.h"

#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

#include "foundation/Extensions.h"
#include "foundation/ObjectPool.h"
#include "presentation/audio/RandomAudioClipTable.h"
#include "presentation/audio/RandomAudioClipTableExtensions.h"

REFLECT_TYPE(DustyPlatform, engine::Component) {
  REFLECT_FIELD(inset);
  REFLECT_FIELD(dustIgnoredLayers);
  REFLECT_FIELD(dustFallClips);
  REFLECT_FIELD(dustFallSourcePrefab);
  REFLECT_FIELD(dustPrefab);
  REFLECT_FIELD(rocksPrefab);
  REFLECT_FIELD(dustRateAreaFactor);
  REFLECT_FIELD(dustRateConstant);
  REFLECT_FIELD(streamPrefab);
  REFLECT_FIELD(streamOffset);
  REFLECT_FIELD(rocksChance);
  REFLECT_FIELD(cooldownDuration);
}

namespace {

constexpr float EffectZ = -0.1f;
constexpr float StreamZOffset = -0.09f;
constexpr float RocksZ = 0.003f;
constexpr float TopFaceTolerance = 0.1f;

// The pool spawns scene objects, while these prefabs are referenced by their emitters. An unset
// reference gives null, which the caller takes as no effect.
engine::SceneObject* ObjectOf(const engine::Ref<engine::ParticleEmitter>& emitter) {
  engine::ParticleEmitter* e = emitter.Get();
  return e != nullptr ? &e->Object() : nullptr;
}

}  // namespace

void DustyPlatform::OnCreate() { bodyCollider = engine::Ref<engine::BoxShape>(Object().Get<engine::BoxShape>()); }

void DustyPlatform::OnFrame() {
  if (!isRunning) return;
  cooldownTimer -= engine::Time::Delta();
  if (cooldownTimer <= 0.0f) isRunning = false;
}

void DustyPlatform::OnContactBegin(const engine::Contact2D& collision) {
  if (isRunning) return;
  const engine::Shape2D* otherCollider = collision.OtherCollider();
  if (otherCollider == nullptr) return;
  const int layer = otherCollider->Object().Layer();
  // One bit per layer: with the default mask a body on layer 16 stops here, and one on layer 9
  // goes on.
  if ((static_cast<uint32_t>(dustIgnoredLayers) & (1u << layer)) != 0) return;
  // Only a body that came down on the top face: the normal points from it toward us.
  if (collision.ContactCount() == 0) return;
  // A normal.y of -1 differs by 0 and passes; a side hit with 0 differs by 1 and is refused.
  if (std::fabs(collision.Contact(0).normal.y - -1.0f) > TopFaceTolerance) return;

  const engine::Vec3 at = Transform().Position();
  RandomAudioClipTableExtensions::SpawnAndPlayOneShot(dustFallClips.Get(), dustFallSourcePrefab.Get(), at);

  const engine::BoxShape* box = bodyCollider.Get();
  const engine::Vec2 size = box != nullptr ? box->Size() : engine::Vec2();
  const float w = size.x - inset;
  const float h = size.y - inset;

  engine::SceneObject* dust = ObjectOf(dustPrefab);
  if (dust != nullptr) dust = ObjectPool::Spawn(dust, engine::Vec3(at.x, at.y, EffectZ));
  if (dust != nullptr) {
    if (engine::ParticleEmitter* emitter = dust->Get<engine::ParticleEmitter>()) {
      // Larger platforms shed more. With the default values a 4 by 1 box gives 3.7 * 0.7 = 2.59,
      // and a rate of 2.59 * 10 + 5 = 30.9.
      emitter->emission.rateOverTime = engine::RangeCurve(w * h * dustRateAreaFactor + dustRateConstant);
    }
    const engine::Vec3 scale = dust->Transform().LocalScale();
    // The scale is set outright, not multiplied, so an instance reused from the pool does not grow
    // or shrink with each landing.
    dust->Transform().SetLocalScale(engine::Vec3(w, h, scale.z));
  }
  if (engine::SceneObject* prefab = streamPrefab.Get()) {
    // Half the height below the position is the bottom edge of a box centred on it. The platform's
    // own z is not used: the default is 0.01 - 0.09 = -0.08.
    const engine::Vec3 streamAt(at.x + streamOffset.x, at.y - size.y / 2.0f + streamOffset.y,
                                streamOffset.z + StreamZOffset);
    if (engine::SceneObject* stream = ObjectPool::Spawn(prefab, streamAt))
      Extensions::SetScaleX(stream->Transform(), w);
  }
  engine::SceneObject* rocksTemplate = ObjectOf(rocksPrefab);
  // The default chance of 0.5 lets about half the landings drop rocks.
  if (engine::Random::Unit() < rocksChance && rocksTemplate != nullptr) {
    if (engine::SceneObject* rocks = ObjectPool::Spawn(rocksTemplate, engine::Vec3(at.x, at.y, EffectZ))) {
      Extensions::SetPositionZ(rocks->Transform(), RocksZ);
      const engine::Vec3 scale = rocks->Transform().LocalScale();
      rocks->Transform().SetLocalScale(engine::Vec3(w, h, scale.z));
    }
  }

  isRunning = true;
  cooldownTimer = cooldownDuration;
}
