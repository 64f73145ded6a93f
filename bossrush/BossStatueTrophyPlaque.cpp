/*
 * Shows the trophy for a statue's completion and plays a delayed effect for a tier just reached.
 * GetDisplayType turns a completion record into a display type, SetDisplay uses that type as an
 * index into displayObjects, and DoTierCompleteEffect indexes its own prefab list in the same way.
 */
#include "bossrush/BossStatueTrophyPlaque.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"

REFLECT_TYPE(BossStatueTrophyPlaque, engine::Component) {
  REFLECT_FIELD(displayObjects);
  REFLECT_FIELD(tierCompleteEffectPoint);
  REFLECT_FIELD(tierCompleteEffectDelay);
  REFLECT_FIELD(tierCompleteEffectPrefabs);
  REFLECT_FIELD_NOSAVE(spawnedCompleteEffect);
}

// Tests the highest tier first, so a record with tiers 1 and 3 set gives Tier3.
BossStatueTrophyPlaque::DisplayType BossStatueTrophyPlaque::GetDisplayType(const BossStatue::Completion& completion) {
  if (completion.completedTier3) return DisplayType::Tier3;
  if (completion.completedTier2) return DisplayType::Tier2;
  if (completion.completedTier1) return DisplayType::Tier1;
  return DisplayType::None;
}

void BossStatueTrophyPlaque::SetDisplay(DisplayType type) {
  const int index = static_cast<int>(type);
  // Compared as signed numbers, so a negative index passes this check and reaches the hiding step.
  // An index that is too large returns before the loop and leaves the current display unchanged.
  if (index >= static_cast<int>(displayObjects.size())) {
    engine::Log::Error(engine::Format("Trophy plaque {0} has no display for tier {1}", Object().name, index), &Object());
    return;
  }
  for (const auto& o : displayObjects) {
    if (engine::SceneObject* d = o.Get()) d->SetActive(false);
  }
  // A negative type means no trophy: everything has been hidden and nothing is shown.
  if (index < 0) return;
  if (engine::SceneObject* shown = displayObjects[static_cast<size_t>(index)].Get()) shown->SetActive(true);
}

void BossStatueTrophyPlaque::DoTierCompleteEffect(int type) {
  if (type < 0) return;
  if (type >= static_cast<int>(tierCompleteEffectPrefabs.size())) {
    engine::Log::Error(engine::Format("Trophy plaque {0} has no tier-complete effect for tier {1}", Object().name, type),
                       &Object());
    return;
  }
  const engine::SceneObject* prefab = tierCompleteEffectPrefabs[static_cast<size_t>(type)].Get();
  const engine::Transform* point = tierCompleteEffectPoint.Get();
  if (prefab == nullptr || point == nullptr) return;
  engine::SceneObject& effect =
      engine::Instantiate(*prefab, nullptr, point->Position(), prefab->Transform().Rotation());
  spawnedCompleteEffect = engine::Ref<engine::SceneObject>(&effect);
  // Hidden at once, so the effect first appears when the delay has passed.
  effect.SetActive(false);
  StartRoutine(ShowEffectDelayed(spawnedCompleteEffect, tierCompleteEffectDelay));
}

// Takes the reference by value: a later effect may replace spawnedCompleteEffect during the wait,
// and this routine still shows the one it was started for.
engine::Routine BossStatueTrophyPlaque::ShowEffectDelayed(engine::Ref<engine::SceneObject> effect, float delay) {
  co_await engine::WaitSeconds(delay);
  // The effect may have been destroyed during the wait, so it is looked up again.
  if (engine::SceneObject* e = effect.Get()) e->SetActive(true);
}
