#include "foundation/DeactivateGameObjectPerBuildType.h"

#include "engine/reflect/Reflect.h"

// In the regular build type the component acts on nothing when enabled, so it has no OnEnable.
REFLECT_TYPE(DeactivateGameObjectPerBuildType, engine::Component) { REFLECT_FIELD(buildTypes); }
