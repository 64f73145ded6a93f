#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Reports where `target` lies from the owner: right, left, above and below, each as an event
// sent and a bool stored (false and no event when level on that axis). Once, or each frame
// with `everyFrame`.
class CheckTargetDirection final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::ObjectParam target;
  engine::EventRef aboveEvent;
  engine::EventRef belowEvent;
  engine::EventRef rightEvent;
  engine::EventRef leftEvent;
  engine::BoolParam aboveBool;
  engine::BoolParam belowBool;
  engine::BoolParam rightBool;
  engine::BoolParam leftBool;
  engine::FloatParam x;  // stored, not used
  engine::FloatParam y;  // stored, not used
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void DoCheck();

  engine::Ref<engine::SceneObject> self;  // the resolved owner
};
