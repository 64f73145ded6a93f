/*
 * Logs an error naming the scene object that carries this component, so that the object can be
 * found.
 */
#include "foundation/SetBlurDepth.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

void SetBlurDepth::OnStart() {
  engine::Log::Error("This script is now deprecated. Please remove it from " + Object().name, this);
}

REFLECT_TYPE(SetBlurDepth, engine::Component) {}
