/*
 * Adds to an int variable on entry and, while everyFrame keeps the action unfinished, again on
 * physics steps, which OnPreprocess requests.
 */
#include "actions/data/IntAddV2.h"

#include <cstdint>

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

// Wraps around instead of overflowing, as player data does.
void IntAddV2::Apply() {
  // Signed overflow is undefined in C++, so the sum is unsigned: 2147483647 + 1 becomes
  // -2147483648.
  const uint32_t sum = static_cast<uint32_t>(intVariable.Value()) + static_cast<uint32_t>(add.Value());
  intVariable.SetValue(static_cast<int>(sum));
}
