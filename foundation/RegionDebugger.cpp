/*
 * Logs an error when the component starts, passing itself as the log context.
 */
#include "foundation/RegionDebugger.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(RegionDebugger, engine::Component) {}

void RegionDebugger::OnStart() {
  engine::Log::Error("Region debugger is exists in scene! These should be removed before release.", this);
}
