/*
 * Draws a random float on entry and, with everyFrame set, again on each physics step for as long
 * as the action runs.
 */
#include "actions/data/RandomFloatV2.h"

#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(RandomFloatV2, engine::Action) {
  REFLECT_FIELD(min);
  REFLECT_FIELD(max);
  REFLECT_FIELD(storeResult);
  REFLECT_FIELD(everyFrame);
}

void RandomFloatV2::Reset() {
  min = engine::FloatParam(0.0f);
  max = engine::FloatParam(1.0f);
  storeResult = engine::FloatParam();
  everyFrame = false;
}

// Asks for physics steps, because the repeated draws happen in OnPhysicsStep and not in OnFrame.
void RandomFloatV2::OnPreprocess() { SetPhysicsStepFlag(); }

void RandomFloatV2::OnEnter() {
  Apply();
  if (!everyFrame) Finish();
}

void RandomFloatV2::OnPhysicsStep() { Apply(); }

void RandomFloatV2::Apply() { storeResult.SetValue(engine::Random::Float(min.Value(), max.Value())); }
