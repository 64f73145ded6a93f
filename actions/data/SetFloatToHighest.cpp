/*
 * Writes the larger of two floats to a variable on entry, and each frame while everyFrame is set.
 */
#include "actions/data/SetFloatToHighest.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(SetFloatToHighest, engine::Action) {
  REFLECT_FIELD(floatVariable);
  REFLECT_FIELD(value1);
  REFLECT_FIELD(value2);
  REFLECT_FIELD(everyFrame);
}

void SetFloatToHighest::OnEnter() {
  Apply();
  if (!everyFrame) Finish();
}

void SetFloatToHighest::OnFrame() { Apply(); }

// Values 2 and 5 store 5.
void SetFloatToHighest::Apply() { floatVariable.SetValue(value1.Value() > value2.Value() ? value1.Value() : value2.Value()); }
