/*
 * Does nothing but log an error at start that names the component to use instead.
 */
#include "presentation/RandomFrame.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

void RandomFrame::OnStart() {
  engine::Log::Error("DEPRECATED: This script is obsolete and should be replaced with PlayFromRandomFrame.", this);
}

REFLECT_TYPE(RandomFrame, engine::Component) {}
