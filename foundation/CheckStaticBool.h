#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"

// On entry sends `trueEvent` when StaticVariableList holds `variableName` with the bool true,
// otherwise `falseEvent` (also for a none name or one never stored), then finishes.
class CheckStaticBool final : public engine::Action {
 public:
  engine::StringParam variableName;
  engine::EventRef trueEvent;
  engine::EventRef falseEvent;

  void Reset() override;
  void OnEnter() override;
};
