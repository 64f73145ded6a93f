#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/EventTarget.h"
#include "engine/fsm/Param.h"

// Sends `trueEvent` the first time in a period that `gameObject` is named, `falseEvent` after
// that; the period is kept by a LimitSendEvents on the machine's object (always true without
// one).
class CheckSendEventLimit final : public engine::Action {
 public:
  engine::ObjectParam gameObject;
  engine::EventTarget target;
  engine::EventRef trueEvent;
  engine::EventRef falseEvent;

  void Reset() override;
  void OnEnter() override;
};
