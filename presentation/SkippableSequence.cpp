/*
 * Reflects Begin and Skip on an abstract type, hence no factory.
 */
#include "presentation/SkippableSequence.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(SkippableSequence, engine::Component) {
  REFLECT_NO_FACTORY();
  REFLECT_METHOD(Begin);
  REFLECT_METHOD(Skip);
}
