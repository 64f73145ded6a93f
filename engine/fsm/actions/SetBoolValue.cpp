/*
 * Makes SetBoolValue's three fields known to reflection; its behaviour is inline.
 */
#include "engine/fsm/actions/SetBoolValue.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(engine::SetBoolValue, engine::Action) {
  REFLECT_FIELD(boolVariable);
  REFLECT_FIELD(boolValue);
  REFLECT_FIELD(everyFrame);
}
