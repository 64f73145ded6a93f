#include "engine/physics/ContactHook2D.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ContactHook2D::NoticeEvent& ContactHook2D::Of(SceneObject& object) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) return w->HookOf(object);
  // Outside the engine's run a listener still gets an event, one that is never raised.
  Log::Error("ContactHook2D.Of: the physics world is not running", &object);
  static NoticeEvent idle;
  return idle;
}

ContactHook2D::NoticeEvent* ContactHook2D::Find(const SceneObject& object) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w != nullptr ? w->FindHook(object) : nullptr;
}

}  // namespace engine
