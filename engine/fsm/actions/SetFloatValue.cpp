/*
 * Makes SetFloatValue's three fields known to reflection; its behaviour is inline.
 */
#include "engine/fsm/actions/SetFloatValue.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(engine::SetFloatValue, engine::Action) {
  REFLECT_FIELD(floatVariable);
  REFLECT_FIELD(floatValue);
  REFLECT_FIELD(everyFrame);
}
