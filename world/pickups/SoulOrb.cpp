/*
 * Steers an orb from its launch to the hero and pays out its soul. OnFrame watches the body's
 * velocity and starts the Zoom routine once the orb is slow; Zoom then sets the velocity each
 * frame until arrival, calls Collect, waits and retires the object. A level unload replaces the
 * flight with a Zoom that collects at once. The routine handle keeps a second flight from
 * starting, and the collected flag keeps an unload from paying twice.
 */
#include "world/pickups/SoulOrb.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/audio/SoundSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailDraw.h"
#include "flow/GameManager.h"
#include "foundation/ObjectPoolExtensions.h"
#include "hero/HeroController.h"
#include "presentation/SpriteFlash.h"
#include "presentation/audio/RandomAudioClipTable.h"
#include "presentation/audio/RandomAudioClipTableExtensions.h"

REFLECT_TYPE(SoulOrb, engine::Component) {
  REFLECT_FIELD(soulOrbCollectSounds);
  REFLECT_FIELD(getParticles);
  REFLECT_FIELD(awardSoul);
  REFLECT_FIELD(dontRecycle);
  REFLECT_FIELD(acceleration);
  REFLECT_FIELD(stretchFactor);
  REFLECT_FIELD(stretchMinY);
  REFLECT_FIELD(stretchMaxX);
  REFLECT_FIELD(scaleModifierMin);
  REFLECT_FIELD(scaleModifierMax);
}

namespace {

constexpr float HomingStartSpeed = 2.5f;
constexpr float MaxSpeed = 30.0f;
constexpr float AccelerationGrowth = 0.07f;
constexpr float ArrivalDistance = 0.8f;
constexpr double RecycleDelay = 0.4;

}  // namespace

void SoulOrb::OnCreate() {
  engine::SceneObject& o = Object();
  sprite = engine::Ref<engine::Renderer>(o.Get<engine::Renderer>());
  trail = engine::Ref<engine::TrailDraw>(o.Get<engine::TrailDraw>());
  body = engine::Ref<engine::Body2D>(o.Get<engine::Body2D>());
  source = engine::Ref<engine::SoundSource>(o.Get<engine::SoundSource>());
}

void SoulOrb::OnStart() {
  engine::Transform& t = Transform();
  engine::Vec3 position = t.Position();
  // A random depth in a thin band keeps overlapping orbs from sharing the same z.
  position.z = engine::Random::Float(-0.1f, -0.001f);
  t.SetPosition(position);
  if (HeroController* hero = HeroController::instance()) target = engine::Ref<engine::SceneObject>(&hero->Object());
}

void SoulOrb::OnEnable() {
  if (engine::Renderer* s = sprite.Get()) s->SetEnabled(true);
  if (engine::TrailDraw* t = trail.Get()) t->SetEnabled(true);
  if (engine::Body2D* b = body.Get()) b->SetType(engine::BodyType2D::Dynamic);
  // A handle left from an earlier use would keep OnFrame from starting the homing, which requires
  // an empty one.
  if (zoomRoutine) {
    StopRoutine(zoomRoutine);
    zoomRoutine = engine::RoutineHandle();
  }
  collected_ = false;
  if (GameManager* gm = GameManager::instance()) {
    gm_ = engine::Ref<GameManager>(gm);
    unloadingToken_ = gm->UnloadingLevel.Add(*this, [this] { OnUnloadingLevel(); });
  }
  scaleModifier = engine::Random::Float(scaleModifierMin, scaleModifierMax);
}

void SoulOrb::OnDisable() {
  if (engine::Renderer* s = sprite.Get()) s->SetEnabled(false);
  if (engine::TrailDraw* t = trail.Get()) t->SetEnabled(false);
  if (engine::Body2D* b = body.Get()) b->SetType(engine::BodyType2D::Kinematic);
  // Unsubscribes from the manager remembered in OnEnable, the one that issued the token.
  if (GameManager* gm = gm_.Get()) gm->UnloadingLevel.Remove(unloadingToken_);
  gm_ = engine::Ref<GameManager>();
  unloadingToken_ = 0;
}

void SoulOrb::OnFrame() {
  const engine::Body2D* b = body.Get();
  const engine::Vec2 velocity = b != nullptr ? b->Velocity() : engine::Vec2();
  // The handle stays set after Collect has zeroed the velocity, so the standstill during the final
  // wait does not start another flight. Without a body the velocity counts as zero and homing
  // begins at once.
  if (velocity.Magnitude() < HomingStartSpeed && !zoomRoutine) zoomRoutine = StartRoutine(Zoom(true));
  engine::Transform& t = Transform();
  engine::Vec3 euler = t.LocalEuler();
  euler.z = engine::Math::Atan2Deg(velocity.y, velocity.x);
  t.SetLocalEuler(euler);
  // The orb's x axis points along its motion, so it lengthens in x and thins in y. At speed 30
  // with a stretchFactor of 2 the stretch is 0.6: x becomes 1.6, while y would be 0.4 but is held
  // at stretchMinY, 1.0 by default. Both are then multiplied by scaleModifier.
  const float stretch = velocity.Magnitude() * stretchFactor * 0.01f;
  const engine::Vec3 scale = t.LocalScale();
  t.SetLocalScale(engine::Vec3(std::min(1.0f + stretch, stretchMaxX) * scaleModifier,
                               std::max(1.0f - stretch, stretchMinY) * scaleModifier, scale.z));
}

engine::Routine SoulOrb::Zoom(bool doZoom) {
  if (doZoom) {
    speed = 0.0f;
    if (!target) {
      engine::Log::Error("Soul orb could not get player target!", &Object());
    } else {
      // The target is resolved anew each frame; if it disappears the loop ends and the orb is
      // collected where it is.
      while (const engine::SceneObject* aim = target.Get()) {
        // Both speed and acceleration grow per frame, not per second. From an acceleration of 0
        // the speeds run 0, 0.07, 0.21, 0.42 and so on up to MaxSpeed.
        speed = engine::Math::Clamp(speed + acceleration, 0.0f, MaxSpeed);
        acceleration += AccelerationGrowth;
        const engine::Vec3 to = aim->Transform().Position();
        const engine::Vec3 from = Transform().Position();
        const engine::Vec2 offset(to.x - from.x, to.y - from.y);
        if (engine::Body2D* b = body.Get()) b->SetVelocity(offset.Normalized() * speed);
        // Measured in x and y only, so the orb's random depth has no influence on arrival.
        if (offset.Magnitude() < ArrivalDistance) break;
        co_await engine::NextFrame{};
      }
    }
  }
  Collect();
  // Keeps the object active while the sound and particles started by Collect play.
  co_await engine::WaitSeconds(RecycleDelay);
  if (dontRecycle) Object().SetActive(false);
  else ObjectPoolExtensions::Recycle(this);
}

void SoulOrb::Collect() {
  collected_ = true;
  if (engine::Body2D* b = body.Get()) b->SetVelocity(engine::Vec2());
  if (engine::SoundSource* s = source.Get()) {
    if (const RandomAudioClipTable* table = soulOrbCollectSounds.Get()) RandomAudioClipTableExtensions::PlayOneShot(table, s);
  }
  if (engine::ParticleEmitter* particles = getParticles.Get()) particles->Play();
  if (engine::Renderer* s = sprite.Get()) s->SetEnabled(false);
  HeroController* hero = HeroController::instance();
  // Without a hero the orb still stops, sounds and hides, but no soul is given.
  if (hero == nullptr) return;
  if (awardSoul) hero->AddMPCharge(2);
  if (SpriteFlash* flash = hero->Object().Get<SpriteFlash>()) flash->flashSoulGet();
}

// The room is going: every orb still flying gives its soul at once.
void SoulOrb::OnUnloadingLevel() {
  if (collected_) return;
  // The running flight must stop first, or it could reach Collect as well and give the soul a
  // second time.
  if (zoomRoutine) StopRoutine(zoomRoutine);
  zoomRoutine = StartRoutine(Zoom(false));
}
