#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

class TrackTriggerObjects;

// Sends `successEvent` when the count of objects inside the target's tracker passes the test;
// with `everyFrame` it stays and tests again at every physics step.
class CheckTrackTriggerCount final : public engine::Action {
 public:
  enum class IntTest : int { Equal = 0, LessThan = 1, MoreThan = 2, LessThanOrEqual = 3, MoreThanOrEqual = 4 };

  engine::OwnerObject target;
  engine::IntParam count;
  engine::EnumParam<IntTest> test;
  bool everyFrame = true;
  engine::EventRef successEvent;

  void Reset() override;
  void OnPreprocess() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  bool CheckCount() const;

  engine::Ref<TrackTriggerObjects> track;
};
