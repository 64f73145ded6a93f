/*
 * Logs an error naming its own object when started, and registers the component without any
 * fields.
 */
#include "presentation/GradeZone.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

void GradeZone::OnStart() {
  engine::Log::Error("GrazeZone has been deprecated, please remove this object: " + Object().name, this);
}

REFLECT_TYPE(GradeZone, engine::Component) {}
