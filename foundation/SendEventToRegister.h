#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Sends `eventName` through the named event register on entry, then finishes.
class SendEventToRegister final : public engine::Action {
 public:
  engine::StringParam eventName;

  void OnEnter() override;
};
