/*
 * Passes the hero controller true when an object on layer 9 enters the bench's trigger and false
 * when it leaves, both through SetNear.
 */
#include "world/props/RestBench.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "hero/HeroController.h"

REFLECT_TYPE(RestBench, engine::Component) {}

namespace {
constexpr int RestBenchHeroLayer = 9;
}

void RestBench::OnStart() {
  if (HeroController* hero = HeroController::SilentInstance()) heroCtrl = engine::Ref<HeroController>(hero);
}

void RestBench::SetNear(const engine::Shape2D& other, bool isNear) {
  if (other.Object().Layer() != RestBenchHeroLayer) return;
  // The hero may not have existed at OnStart, so the lookup is repeated until it succeeds.
  if (!heroCtrl) {
    if (HeroController* hero = HeroController::SilentInstance()) heroCtrl = engine::Ref<HeroController>(hero);
  }
  if (HeroController* hero = heroCtrl.Get()) hero->NearBench(isNear);
}

void RestBench::OnTriggerBegin(engine::Shape2D& other) { SetNear(other, true); }

void RestBench::OnTriggerEnd(engine::Shape2D& other) { SetNear(other, false); }
