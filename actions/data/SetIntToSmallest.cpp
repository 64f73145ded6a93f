/*
 * Writes the smaller of two ints to a variable on entry, and each frame while everyFrame is set.
 */
#include "actions/data/SetIntToSmallest.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(SetIntToSmallest, engine::Action) {
  REFLECT_FIELD(intVariable);
  REFLECT_FIELD(value1);
  REFLECT_FIELD(value2);
  REFLECT_FIELD(everyFrame);
}

void SetIntToSmallest::OnEnter() {
  Apply();
  if (!everyFrame) Finish();
}

void SetIntToSmallest::OnFrame() { Apply(); }

// Values 3 and -4 store -4.
void SetIntToSmallest::Apply() { intVariable.SetValue(value1.Value() < value2.Value() ? value1.Value() : value2.Value()); }
