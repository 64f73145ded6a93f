/*
 * Copies a detector's sight flag into a variable, once on entry or again on each frame while the
 * action keeps running.
 */
#include "combat/GetCanSeeHero.h"

#include "combat/LineOfSightDetector.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(GetCanSeeHero, engine::Action) {
  REFLECT_FIELD(lineOfSightDetector);
  REFLECT_FIELD(storeResult);
  REFLECT_FIELD(everyFrame);
}

void GetCanSeeHero::Reset() {
  lineOfSightDetector = engine::ObjectParam();
  storeResult = engine::BoolParam();
  everyFrame = false;
}

void GetCanSeeHero::OnEnter() {
  Apply();
  if (!everyFrame) Finish();
}

void GetCanSeeHero::OnFrame() { Apply(); }

void GetCanSeeHero::Apply() {
  // Object and detector are looked up on each call, so a changed parameter counts from the next
  // one. An empty reference also stores false.
  const engine::SceneObject* object = lineOfSightDetector.Get();
  const LineOfSightDetector* detector = object != nullptr ? object->Get<LineOfSightDetector>() : nullptr;
  storeResult.SetValue(detector != nullptr && detector->canSeeHero);
}
