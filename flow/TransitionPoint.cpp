#include "flow/TransitionPoint.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(TransitionPoint, engine::Component) {
  REFLECT_STATIC_FIELD(lastEntered);
}
