#pragma once

#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

namespace engine {
class SceneObject;
}  // namespace engine

// The common life of the actions that steer their owner's body every physics step: they ask
// for physics steps, resolve the owner and its body on entry, and take a first step at once.
// Unregistered, so it adds no fields: each action keeps its own `gameObject` setting.
class BodySteeringAction : public engine::RigidBodyAction {
 public:
  void OnPreprocess() override { SetPhysicsStepFlag(); }
  void OnWake() override { SetPhysicsStepFlag(); }
  void OnPhysicsStep() override { Step(); }

 protected:
  virtual void Step() = 0;

  // Caches the body of `setting`'s object and keeps that object as `self`; returns it.
  engine::SceneObject* ResolveOwner(const engine::OwnerObject& setting) {
    engine::SceneObject* owner = CacheRigidBody(setting);
    self = engine::ObjectParam(engine::Ref<engine::SceneObject>(owner));
    return owner;
  }

  engine::ObjectParam self;  // the resolved owner
};
