/*
 * A shape entering the trigger leads to its object, whose FSMActivator, if it has one, is run as a
 * routine or by a direct call.
 */
#include "world/props/ActiveRegion.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxShape.h"
#include "engine/reflect/Reflect.h"
#include "world/props/FSMActivator.h"

REFLECT_TYPE(ActiveRegion, engine::Component) {
  REFLECT_FIELD(verboseMode);
  REFLECT_FIELD(staggeredActivation);
  REFLECT_FIELD(activeRegion);
}

void ActiveRegion::OnTriggerBegin(engine::Shape2D& other) {
  engine::SceneObject& entering = other.Object();
  FSMActivator* activator = entering.Get<FSMActivator>();
  if (activator == nullptr) {
    // verboseMode adds only this message; an object without an activator is left alone either way.
    if (verboseMode) engine::Log::Info(entering.name + " doesn't have an FSMActivator component.", &entering);
    return;
  }
  if (staggeredActivation) {
    StartRoutine(activator->ActivateStaggered());
  } else {
    activator->Activate();
  }
}
