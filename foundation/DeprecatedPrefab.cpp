/*
 * Disables the component as soon as it starts.
 */
#include "foundation/DeprecatedPrefab.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(DeprecatedPrefab, engine::Component) {}

void DeprecatedPrefab::OnStart() { SetEnabled(false); }
