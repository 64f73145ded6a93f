#include "presentation/SceneParticlesController.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(SceneParticlesController, engine::Component) {}
