/*
 * Attaches itself to the hero when enabled, flings droplets at short intervals and then recycles
 * its own object. OnEnable starts the routine and OnDisable stops it, with the running flag
 * telling whether there is one to stop.
 */
#include "world/props/Dripper.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FlingUtils.h"
#include "foundation/ObjectPool.h"
#include "hero/HeroController.h"

REFLECT_TYPE(Dripper, engine::Component) { REFLECT_FIELD(spatterPrefab); }

void Dripper::OnEnable() {
  HeroController* hero = HeroController::SilentInstance();
  if (hero == nullptr || !spatterPrefab) return;
  running = true;
  routine = StartRoutine(Burst());
}

void Dripper::OnDisable() {
  if (running) StopRoutine(routine);
  running = false;
}

engine::Routine Dripper::Burst() {
  if (HeroController* hero = HeroController::SilentInstance()) {
    Transform().SetParent(&hero->Transform(), true);
    // Set after the parenting, so the offset is measured from the hero.
    Transform().SetLocalPosition({0.0f, -0.5f, 0.01f});
  }
  co_await engine::WaitSeconds(0.04);
  FlingUtils::Config config;
  config.Prefab = spatterPrefab;
  config.SpeedMin = 0.0f;
  config.SpeedMax = 1.0f;
  config.AngleMin = 90.0f;
  config.AngleMax = 90.0f;
  config.OriginVariationX = 0.5f;
  config.OriginVariationY = 0.8f;
  config.AmountMin = 1;
  config.AmountMax = 1;
  // Summed in single precision: 0.025 steps pass 0.4 only after the 16th droplet.
  float elapsed = 0.0f;
  for (;;) {
    FlingUtils::SpawnAndFling(config, &Transform(), engine::Vec3{});
    elapsed += 0.025f;
    if (elapsed > 0.4f) break;
    co_await engine::WaitSeconds(0.025);
  }
  // Cleared before the recycle, so that if this disables the object, OnDisable does not stop the
  // routine making the call.
  running = false;
  ObjectPool::Recycle(&Object());
}
