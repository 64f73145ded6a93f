/*
 * Registers the stored weight and its read-only accessor with reflection.
 */
#include "foundation/WeightedItem.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(WeightedItem) {
  REFLECT_FIELD(weight);
  REFLECT_READONLY_PROPERTY(Weight, Weight);
}
