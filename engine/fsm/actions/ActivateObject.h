#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

namespace engine {

// Sets `gameObject` active or inactive by `activate`; with `resetOnExit` the opposite is set
// when the state is left.
class ActivateObject final : public Action {
 public:
  OwnerObject gameObject;
  BoolParam activate = BoolParam(true);
  bool resetOnExit = false;

  void OnEnter() override;
  void OnExit() override;

 private:
  Ref<SceneObject> touched_;
};

}  // namespace engine
