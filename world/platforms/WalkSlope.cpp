/*
 * Logs one error naming the object that carries it on start and does nothing else.
 */
#include "world/platforms/WalkSlope.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(WalkSlope, engine::Component) {}

void WalkSlope::OnStart() {
  engine::Log::Error(
      Object().name + " has a WalkSlope component, which is deprecated: remove it from the template object.", this);
}
