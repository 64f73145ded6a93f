/*
 * Registers the type with an empty field list, as it holds no data.
 */
#include "foundation/ParticleSystemCollisionLagFix.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(ParticleSystemCollisionLagFix, engine::Component) {}
