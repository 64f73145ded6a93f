#include "actions/data/IntAddV2.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(IntAddV2, engine::Action) {
  REFLECT_FIELD(intVariable);
  REFLECT_FIELD(add);
  REFLECT_FIELD(everyFrame);
}

void IntAddV2::OnPreprocess() { SetPhysicsStepFlag(); }

void IntAddV2::OnEnter() {
  Apply();
  if (!everyFrame) Finish();
}

void IntAddV2::OnPhysicsStep() { Apply(); }

void IntAddV2::Apply() { intVariable.SetValue(intVariable.Value() + add.Value()); }
