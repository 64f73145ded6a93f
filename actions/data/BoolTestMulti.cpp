/*
 * Compares two bool lists pair by pair on entry, and each frame with `everyFrame`, storing the
 * verdict before sending the event for it.
 */
#include "actions/data/BoolTestMulti.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(BoolTestMulti, engine::Action) {
  REFLECT_FIELD(boolVariables);
  REFLECT_FIELD(boolStates);
  REFLECT_FIELD(trueEvent);
  REFLECT_FIELD(falseEvent);
  REFLECT_FIELD(storeResult);
  REFLECT_FIELD(everyFrame);
}

void BoolTestMulti::OnEnter() {
  Test();
  if (!everyFrame) Finish();
}

void BoolTestMulti::OnFrame() { Test(); }

void BoolTestMulti::Test() {
  const std::size_t count = boolVariables.Length();
  // Without the empty check, a loop over nothing would count as a match. Returning here leaves
  // `storeResult` as it was and sends no event.
  if (count == 0 || boolStates.Length() == 0 || count != boolStates.Length()) return;
  bool all = true;
  for (std::size_t i = 0; i < count; ++i) {
    if (boolVariables.Get(i) != boolStates.Get(i)) {
      all = false;
      break;
    }
  }
  storeResult.SetValue(all);
  SendEvent(all ? trueEvent : falseEvent);
}
