/*
 * Reacts to a corpse entering a trigger by running one routine for each entry. The routine plays
 * the sound and places the effects at once, slows the body over physics steps, then fades the
 * sprite over frames and finally stops the two clouds. Objects can be destroyed during any wait,
 * so the routine holds them as Refs and asks for the pointer again after each one.
 */
#include "presentation/AcidCorpseSplash.h"

#include <algorithm>

#include "combat/Corpse.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "engine/sprites/ToolkitSprite.h"
#include "world/triggers/TriggerEnterEvent.h"

namespace {

// Seconds, counted in physics steps.
constexpr float kDampTime = 0.5f;
// Seconds, counted in frame time.
constexpr float kFadeTime = 1.0f;

// A fresh copy outside the pool: the effect templates end themselves.
engine::SceneObject* Copy(const engine::SceneObject* prefab, engine::Vec3 at) {
  if (prefab == nullptr) return nullptr;
  return &engine::Instantiate(*prefab, nullptr, at, prefab->Transform().Rotation());
}

// Gives null when there is no prefab or the copy has no emitter of its own, so the result needs a
// check before use.
engine::ParticleEmitter* CopyCloud(const engine::ParticleEmitter* prefab, engine::Vec3 at) {
  engine::SceneObject* made = Copy(prefab != nullptr ? &prefab->Object() : nullptr, at);
  engine::ParticleEmitter* cloud = made != nullptr ? made->Get<engine::ParticleEmitter>() : nullptr;
  if (cloud != nullptr) cloud->Play();
  return cloud;
}

}  // namespace

void AcidCorpseSplash::OnStart() {
  if (TriggerEnterEvent* detector = corpseDetector.Get()) {
    detector->OnTriggerEntered.Add(*this, &AcidCorpseSplash::OnEntered);
    subscribed_ = true;
  }
}

void AcidCorpseSplash::OnDestroy() {
  TriggerEnterEvent* detector = corpseDetector.Get();
  // The detector may be destroyed before this component, and OnStart may never have subscribed;
  // both are checked before removing the handler.
  if (subscribed_ && detector != nullptr) detector->OnTriggerEntered.Remove(*this, &AcidCorpseSplash::OnEntered);
  subscribed_ = false;
}

void AcidCorpseSplash::OnEntered(engine::Shape2D& collider, engine::SceneObject&) {
  // The routine outlives this call, so it gets a Ref instead of the collider reference.
  StartRoutine(Splash(engine::Ref<engine::SceneObject>(&collider.Object())));
}

engine::Routine AcidCorpseSplash::Splash(engine::Ref<engine::SceneObject> entered) {
  engine::SceneObject* object = entered.Get();
  Corpse* corpse = object != nullptr ? object->Get<Corpse>() : nullptr;
  // Objects without a Corpse also set off the trigger; they end here with no sound or effect.
  if (corpse == nullptr) co_return;
  corpse->Acid();
  engine::Ref<engine::Body2D> body(object->Get<engine::Body2D>());

  const engine::Vec3 at = object->Transform().Position();
  splashSound.SpawnAndPlayOneShot(audioPlayerPefab.Get(), at);

  engine::Vec3 p = at;
  const TriggerEnterEvent* detector = corpseDetector.Get();
  if (const engine::BoxShape* box = detector != nullptr ? detector->Object().Get<engine::BoxShape>() : nullptr) {
    // The effects appear at the top edge of the detector's box, level with the surface, but at the
    // corpse's x. Without a box they appear at the corpse's own height.
    p.y = box->Bounds().Max().y;
  }
  Copy(acidSplashPrefab.Get(), {p.x, p.y, p.z - 0.1f});
  Copy(acidSteamPrefab.Get(), p);
  engine::Ref<engine::ParticleEmitter> bubbles(CopyCloud(bubCloudPrefab.Get(), p));
  engine::Ref<engine::ParticleEmitter> spores(CopyCloud(sporeCloudPrefab.Get(), p));

  float elapsed = 0.0f;
  while (true) {
    // Each step keeps a tenth of the speed: 10 becomes 1, then 0.1. Repeating it also cuts
    // whatever speed the physics adds between steps.
    if (engine::Body2D* b = body.Get()) b->SetVelocity(b->Velocity() * 0.1f);
    co_await engine::WaitPhysicsStep{};
    elapsed += engine::Time::FixedDelta();
    // With a step of 0.02 s this takes about 25 steps.
    if (elapsed > kDampTime) break;
  }

  // A kinematic body no longer answers to gravity or forces, so the corpse does not pick up speed
  // again while it fades.
  if (engine::Body2D* b = body.Get()) b->SetType(engine::BodyType2D::Kinematic);
  engine::SceneObject* still = entered.Get();
  engine::Ref<engine::ToolkitSprite> sprite(still != nullptr ? still->Get<engine::ToolkitSprite>() : nullptr);
  if (sprite) {
    float fade = 0.0f;
    while (true) {
      engine::ToolkitSprite* shown = sprite.Get();
      if (shown == nullptr) break;
      // Colour and alpha fall together: a fade of 0.25 gives 0.75 in all four channels, and 1.2 is
      // clamped to give 0.
      const float c = 1.0f - std::clamp(fade / kFadeTime, 0.0f, 1.0f);
      shown->SetColor(engine::Color(c, c, c, c));
      // Tested after the colour is set, so the last pass leaves the sprite at exactly 0.
      if (fade >= kFadeTime) break;
      co_await engine::NextFrame{};
      fade += engine::Time::Delta();
    }
  }

  // Reached even when the corpse vanished or had no sprite, so the clouds do not go on emitting.
  if (engine::ParticleEmitter* cloud = bubbles.Get()) cloud->Stop();
  if (engine::ParticleEmitter* cloud = spores.Get()) cloud->Stop();
}

REFLECT_TYPE(AcidCorpseSplash, engine::Component) {
  REFLECT_FIELD(corpseDetector);
  REFLECT_FIELD(acidSplashPrefab);
  REFLECT_FIELD(acidSteamPrefab);
  REFLECT_FIELD(sporeCloudPrefab);
  REFLECT_FIELD(bubCloudPrefab);
  REFLECT_FIELD(audioPlayerPefab);
  REFLECT_FIELD(splashSound);
}
