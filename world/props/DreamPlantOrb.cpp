/*
 * Takes an orb from hidden, through a two-leg flight, to collected. The plant calls Show, which
 * adds the orb to the plant's count and starts the Spread routine; that routine places the orb
 * near the plant, throws it outward, holds, brings it to rest and only then allows pickup. A touch
 * by the player runs Collect, which rewards, plays effects and ends in Disable, taking the orb off
 * the count. The shared pitch fields link the sounds of successive pickups across orbs.
 */
#include "world/props/DreamPlantOrb.h"

#include <algorithm>

#include "engine/audio/SoundSource.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "flow/GameManager.h"
#include "foundation/EventRegister.h"
#include "persistence/PersistentBoolItem.h"
#include "presentation/BasicSpriteAnimator.h"
#include "world/props/DreamPlant.h"

REFLECT_TYPE(DreamPlantOrb, engine::Component) {
  REFLECT_FIELD(pickupAnim);
  REFLECT_FIELD(loopSource);
  REFLECT_FIELD(soundSource);
  REFLECT_FIELD(collectSound);
  REFLECT_FIELD(basePitch);
  REFLECT_FIELD(increasePitch);
  REFLECT_FIELD(maxPitch);
  REFLECT_FIELD(pitchReturnDelay);
  REFLECT_FIELD(whiteFlash);
  REFLECT_FIELD(pickupParticles);
  REFLECT_FIELD(trailParticles);
  REFLECT_FIELD(activateParticles);
  REFLECT_FIELD(spread1Curve);
  REFLECT_FIELD(spread2Curve);
  REFLECT_FIELD_NOSAVE(initialScale);
  REFLECT_FIELD_NOSAVE(pickedUp);
  REFLECT_FIELD_NOSAVE(canPickup);
  REFLECT_FIELD_NOSAVE(isActive);
  REFLECT_FIELD_NOSAVE(didEverSetSaveState);
  REFLECT_METHOD(Show);
  REFLECT_METHOD(SetActive);
  REFLECT_METHOD(Disable);
}

namespace {

constexpr float RestZ = 0.003f;
constexpr float SpreadZMin = 0.003f;
constexpr float SpreadZMax = 0.004f;
constexpr float SpreadDropY = -3.0f;
constexpr float SpreadDistanceMin = 2.0f;
constexpr float SpreadDistanceMax = 10.0f;
constexpr float SpreadTime = 1.0f;
constexpr float HoldMin = 1.0f;
constexpr float HoldMax = 1.5f;

void ActivateObjectOf(const engine::Ref<engine::ParticleEmitter>& particles) {
  if (engine::ParticleEmitter* p = particles.Get()) p->Object().SetActive(true);
}

}  // namespace

void DreamPlantOrb::OnCreate() {
  rend = engine::Ref<engine::Renderer>(Object().Get<engine::Renderer>());
  if (PersistentBoolItem* persistent = Object().Get<PersistentBoolItem>()) {
    persistent->OnGetSaveState.Add(*this, [this](bool& value) { value = pickedUp; });
    persistent->OnSetSaveState.Add(*this, [this](bool value) {
      // Accepts the first restore only, so a later one can neither overwrite pickedUp nor switch
      // the item off again after Collect has enabled it.
      if (didEverSetSaveState) return;
      didEverSetSaveState = true;
      pickedUp = value;
      // Saved again only once collected.
      if (PersistentBoolItem* item = Object().Get<PersistentBoolItem>()) item->SetEnabled(false);
    });
    // Requested after both handlers are added, so the restored value reaches this orb and Show can
    // rely on pickedUp.
    persistent->PreSetup();
  }
}

void DreamPlantOrb::OnStart() {
  SetActive(false);
  // Keeps the full size, because Spread flies the orb at half of it and restores it on landing.
  initialScale = Transform().LocalScale();
}

void DreamPlantOrb::SetActive(bool value) {
  isActive = value;
  // Only the renderer and the loop sound are switched. The object itself stays active, so its
  // routines can go on, and touches have to test isActive.
  if (engine::Renderer* r = rend.Get()) r->SetEnabled(value);
  if (engine::SoundSource* loop = loopSource.Get()) loop->SetEnabled(value);
}

void DreamPlantOrb::Show() {
  if (pickedUp) return;
  SetActive(true);
  if (DreamPlant* p = plant.Get()) p->AddOrbCount();
  spreadRoutine = StartRoutine(Spread());
}

void DreamPlantOrb::Disable() {
  // Has no guard of its own: each call lowers the plant's count by one, so it must be paired with
  // one Show.
  pickedUp = true;
  if (DreamPlant* p = plant.Get()) p->RemoveOrbCount();
  SetActive(false);
  if (spreadRoutine) {
    // Ends a flight still in progress, which would otherwise turn the renderer back on or move the
    // hidden orb.
    StopRoutine(spreadRoutine);
    spreadRoutine = engine::RoutineHandle();
  }
}

engine::Routine DreamPlantOrb::Spread() {
  // Show has just enabled the renderer; hiding it again keeps the orb from appearing at its
  // resting place before it is moved to the plant.
  if (engine::Renderer* r = rend.Get()) r->SetEnabled(false);
  co_await engine::NextFrame{};
  Transform().SetLocalScale(initialScale * engine::Vec3(0.5f, 0.5f, 1.0f));
  const engine::Vec3 here = Transform().Position();
  // Keeps the placed x and y but replaces the depth with RestZ.
  const engine::Vec3 rest(here.x, here.y, RestZ);
  // Without a plant the orb starts from its own place.
  engine::Vec3 origin = rest;
  if (DreamPlant* p = plant.Get()) origin = p->Transform().Position();
  const float offsetX = static_cast<float>(engine::Random::Int(-1, 1));
  const float z = engine::Random::Float(SpreadZMin, SpreadZMax);
  const engine::Vec3 start(origin.x + offsetX, origin.y + SpreadDropY, z);
  Transform().SetPosition(start);
  if (engine::Renderer* r = rend.Get()) r->SetEnabled(true);
  ActivateObjectOf(trailParticles);

  engine::Vec3 direction(rest.x - start.x, rest.y - start.y, 0.0f);
  // An orb starting right at its resting place gets a zero direction instead of a division by
  // almost zero, and simply stays put for the first leg.
  direction = direction.Magnitude() > 0.00001f ? direction.Normalized() : engine::Vec3();
  const float distance = engine::Random::Float(SpreadDistanceMin, SpreadDistanceMax);
  // The distance is random and ignores how far the resting place is, so the orb may overshoot it.
  // From (20, 7) towards (26, 15) the direction is (0.6, 0.8), and a distance of 5 leads to (23,
  // 11).
  co_await TweenPosition(start + direction * distance, SpreadTime, spread1Curve);
  co_await engine::WaitSeconds(engine::Random::Float(HoldMin, HoldMax));
  co_await TweenPosition(rest, SpreadTime, spread2Curve);

  Transform().SetLocalScale(initialScale);
  if (engine::SceneObject* flash = whiteFlash.Get()) flash->SetActive(true);
  ActivateObjectOf(activateParticles);
  if (engine::ParticleEmitter* trail = trailParticles.Get()) trail->Stop(true);
  // Touches that begin before this point are ignored by OnTriggerBegin.
  canPickup = true;
  spreadRoutine = engine::RoutineHandle();
}

engine::Routine DreamPlantOrb::TweenPosition(engine::Vec3 target, float time, const engine::Curve& curve) {
  const engine::Vec3 from = Transform().Position();
  for (float elapsed = 0.0f; elapsed <= time; elapsed += engine::Time::Delta()) {
    // time must be above zero, since it divides here. The clamp cuts off curve values outside 0 to
    // 1; a value of 0.8 puts the orb 80% of the way.
    const float t = std::clamp(curve.Evaluate(elapsed / time), 0.0f, 1.0f);
    Transform().SetPosition(engine::Vec3::LerpUnclamped(from, target, t));
    co_await engine::NextFrame{};
  }
  // Lands exactly on the target, whatever the last frame's step or the curve's end value was.
  Transform().SetPosition(target);
}

void DreamPlantOrb::OnTriggerBegin(engine::Shape2D& other) {
  if (!isActive || pickedUp || !canPickup || other.Object().tag != "Player") return;
  Collect();
}

void DreamPlantOrb::Collect() {
  if (GameManager* gm = GameManager::instance()) gm->IncrementPlayerDataInt("dreamOrbs");
  EventRegister::SendEvent("DREAM ORB COLLECT");
  PlayCollectSound();
  ActivateObjectOf(pickupParticles);
  if (engine::SceneObject* flash = whiteFlash.Get()) flash->SetActive(true);
  if (BasicSpriteAnimator* animation = pickupAnim.Get()) {
    engine::SceneObject& shown = animation->Object();
    shown.SetActive(true);
    StartRoutine(DeactivateAfter(engine::Ref<engine::SceneObject>(&shown), animation->Length()));
  }
  // Enabled again now that there is a collected state to save; the restore handler had switched it
  // off.
  if (PersistentBoolItem* persistent = Object().Get<PersistentBoolItem>()) persistent->SetEnabled(true);
  pickedUp = true;
  Disable();
}

void DreamPlantOrb::PlayCollectSound() {
  engine::SoundSource* source = soundSource.Get();
  if (source == nullptr || !collectSound) return;
  const float now = engine::Time::Now();
  // Zero means no pickup has sounded yet. With the defaults, quick pickups play at 0.85, 0.875,
  // 0.9 and so on, while a gap of 3 seconds or more starts over at 0.85.
  if (currentPitch <= 0.0f || now >= pitchReturnTime) currentPitch = basePitch;
  // The step added after the previous sound may have passed the maximum, so it is capped before
  // use.
  currentPitch = std::min(currentPitch, maxPitch);
  source->pitch = currentPitch;
  source->PlayOnce(collectSound);
  currentPitch += increasePitch;
  pitchReturnTime = now + pitchReturnDelay;
}

engine::Routine DreamPlantOrb::DeactivateAfter(engine::Ref<engine::SceneObject> object, float seconds) {
  co_await engine::WaitSeconds(seconds);
  // Looked up again after the wait, as the object may be gone by then.
  if (engine::SceneObject* o = object.Get()) o->SetActive(false);
}
