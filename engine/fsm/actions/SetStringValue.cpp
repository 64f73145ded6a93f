/*
 * Makes SetStringValue's three fields known to reflection; its behaviour is inline.
 */
#include "engine/fsm/actions/SetStringValue.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(engine::SetStringValue, engine::Action) {
  REFLECT_FIELD(stringVariable);
  REFLECT_FIELD(stringValue);
  REFLECT_FIELD(everyFrame);
}
