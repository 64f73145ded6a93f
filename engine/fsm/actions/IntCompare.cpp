/*
 * Compares two ints and sends one of three events, once or each frame.
 */
#include "engine/fsm/actions/IntCompare.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(engine::IntCompare, engine::Action) {
  REFLECT_FIELD(integer1);
  REFLECT_FIELD(integer2);
  REFLECT_FIELD(equal);
  REFLECT_FIELD(lessThan);
  REFLECT_FIELD(greaterThan);
  REFLECT_FIELD(everyFrame);
}

namespace engine {

void IntCompare::OnEnter() {
  if (!everyFrame) Finish();
  Compare();
}

void IntCompare::Compare() {
  const int a = integer1.Value(), b = integer2.Value();
  // The operands are compared directly rather than subtracted, so extreme values cannot overflow.
  SendEvent(a == b ? equal : a < b ? lessThan : greaterThan);
}

}  // namespace engine
