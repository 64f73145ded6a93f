/*
 * Keeps the cached 2D body in step with the object an action works on.
 */
#include "engine/fsm/RigidBodyAction.h"

#include "engine/core/SceneObject.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/State.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(engine::RigidBodyAction, engine::Action) {
  REFLECT_NO_FACTORY();
}

namespace engine {

void RigidBodyAction::CacheRigidBody(SceneObject* object) {
  if (object == nullptr) return;
  rb2d = Ref<Body2D>(object->Get<Body2D>());
  if (rb2d) return;
  // The state's entry count identifies the current stay, so repeated calls within it warn once and
  // the next entry may warn again.
  const int entry = State().LoopCount();
  if (warnedEntry_ == entry) return;
  warnedEntry_ = entry;
  Log(LogLevel::Warning, "Missing rigid body 2D: " + object->name);
}

SceneObject* RigidBodyAction::CacheRigidBody(const OwnerObject& setting) {
  SceneObject* object = setting.Resolve(*this);
  // Cleared here because the overload taking an object returns early on null and would keep the
  // old body.
  if (object == nullptr) rb2d = Ref<Body2D>();
  else CacheRigidBody(object);
  return object;
}

}  // namespace engine
