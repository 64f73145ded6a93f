/*
 * Copies the owner's line-of-sight result into a variable, once or repeatedly.
 */
#include "combat/CheckCanSeeHero.h"

#include "combat/LineOfSightDetector.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(CheckCanSeeHero, engine::Action) {
  REFLECT_FIELD(storeResult);
  REFLECT_FIELD(everyFrame);
}

void CheckCanSeeHero::Reset() {
  storeResult = engine::BoolParam();
  everyFrame = false;
}

void CheckCanSeeHero::OnEnter() {
  // The detector is cached for the stay in this state; if it is destroyed meanwhile, Apply stores
  // false.
  source = engine::Ref<LineOfSightDetector>(Owner().Get<LineOfSightDetector>());
  Apply();
  if (!everyFrame) Finish();
}

void CheckCanSeeHero::OnFrame() { Apply(); }

void CheckCanSeeHero::Apply() { storeResult.SetValue(source.IsAlive() && source->canSeeHero); }
