/*
 * Sends one of two events according to a bool, on entry and, with everyFrame, again from OnFrame
 * in the header.
 */
#include "engine/fsm/actions/BoolTest.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(engine::BoolTest, engine::Action) {
  REFLECT_FIELD(boolVariable);
  REFLECT_FIELD(isTrue);
  REFLECT_FIELD(isFalse);
  REFLECT_FIELD(everyFrame);
}

namespace engine {

void BoolTest::OnEnter() {
  if (!everyFrame) Finish();
  SendEvent(boolVariable.Value() ? isTrue : isFalse);
}

}  // namespace engine
