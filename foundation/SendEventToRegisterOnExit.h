#pragma once

#include <cstdint>

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Sends `EventName` through the named event register when the state is left (finished at
// entry, so it never holds the state open), skipping the registers on the object
// `ExcludeTarget` chooses (the own object by default). A fixed name is hashed once when the
// machine is created.
class SendEventToRegisterOnExit final : public engine::Action {
 public:
  engine::StringParam EventName;
  engine::OwnerObject ExcludeTarget;

  void OnWake() override;
  void OnEnter() override;
  void OnExit() override;

 private:
  int32_t eventNameHash = 0;
};
