/*
 * Registers SmoothFlyTo for reflection on top of DistanceFlySmooth, adding no fields.
 */
#include "actions/movement/SmoothFlyTo.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(SmoothFlyTo, DistanceFlySmooth) {}
