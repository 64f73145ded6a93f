/*
 * Compares two floats with a tolerance and sends one of three events, once or each frame.
 */
#include "engine/fsm/actions/FloatCompare.h"

#include <cmath>

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(engine::FloatCompare, engine::Action) {
  REFLECT_FIELD(float1);
  REFLECT_FIELD(float2);
  REFLECT_FIELD(tolerance);
  REFLECT_FIELD(equal);
  REFLECT_FIELD(lessThan);
  REFLECT_FIELD(greaterThan);
  REFLECT_FIELD(everyFrame);
}

namespace engine {

void FloatCompare::OnEnter() {
  if (!everyFrame) Finish();
  Compare();
}

void FloatCompare::Compare() {
  const float a = float1.Value(), b = float2.Value();
  // Closeness is tested first, so with tolerance 0.5 the values 1.0 and 1.5 count as equal
  // although the first is smaller.
  if (std::fabs(a - b) <= tolerance.Value()) SendEvent(equal);
  else if (a < b) SendEvent(lessThan);
  else SendEvent(greaterThan);
}

}  // namespace engine
