/*
 * Writes the smaller of two floats to a variable on entry, and each frame while everyFrame is set.
 */
#include "actions/data/SetFloatToSmallest.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(SetFloatToSmallest, engine::Action) {
  REFLECT_FIELD(floatVariable);
  REFLECT_FIELD(value1);
  REFLECT_FIELD(value2);
  REFLECT_FIELD(everyFrame);
}

void SetFloatToSmallest::OnEnter() {
  Apply();
  if (!everyFrame) Finish();
}

void SetFloatToSmallest::OnFrame() { Apply(); }

// Equal values store value2.
void SetFloatToSmallest::Apply() { floatVariable.SetValue(value1.Value() < value2.Value() ? value1.Value() : value2.Value()); }
