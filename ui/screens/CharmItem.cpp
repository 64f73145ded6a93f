/*
 * Registers the list number and its accessors for calls by name.
 */
#include "ui/screens/CharmItem.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(CharmItem, engine::Component) {
  REFLECT_FIELD(listNumber);
  REFLECT_METHOD(GetListNumber);
  REFLECT_METHOD(SetListNumber);
}
