/*
 * Makes SetIntValue's three fields known to reflection; its behaviour is inline.
 */
#include "engine/fsm/actions/SetIntValue.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(engine::SetIntValue, engine::Action) {
  REFLECT_FIELD(intVariable);
  REFLECT_FIELD(intValue);
  REFLECT_FIELD(everyFrame);
}
