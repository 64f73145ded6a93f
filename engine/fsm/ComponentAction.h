#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"

namespace engine {

// The base of actions bound to one component T of a target object. On entry it resolves
// `target`, caches the object's first T and calls Apply with it, then finishes unless
// `everyFrame`; each frame it applies again while a component was found. A derived action
// registers `target` and `everyFrame` among its own fields.
template <class T>
class ComponentAction : public Action {
 public:
  OwnerObject target;
  bool everyFrame = false;

  void OnEnter() override {
    SceneObject* object = target.Resolve(*this);
    component_ = Ref<T>(object != nullptr ? object->Get<T>() : nullptr);
    if (T* c = component_.Get()) Apply(*c);
    if (!everyFrame) Finish();
  }
  void OnFrame() override {
    if (T* c = component_.Get()) Apply(*c);
  }

 protected:
  virtual void Apply(T& component) = 0;
  T* Cached() const { return component_.Get(); }

 private:
  Ref<T> component_;
};

}  // namespace engine
