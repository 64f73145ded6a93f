#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"

namespace engine {

class Body2D;
class SceneObject;
struct OwnerObject;

// The base of actions that move a 2D rigid body: `rb2d` caches the body they work on.
class RigidBodyAction : public Action {
 public:
  Ref<Body2D> rb2d;

 protected:
  // A null object leaves `rb2d` as it was; otherwise `rb2d` becomes the object's body, or is
  // cleared with the warning "Missing rigid body 2D: " + the object's name (logged once per
  // entry of the state) when it has none.
  void CacheRigidBody(SceneObject* object);
  // Resolves `setting` and caches that object's body. An empty resolved object (option 1
  // naming none) clears `rb2d`, so the action does nothing in this stay instead of moving a
  // body cached in an earlier one. Returns the resolved object.
  SceneObject* CacheRigidBody(const OwnerObject& setting);

 private:
  int warnedEntry_ = -1;
};

}  // namespace engine
