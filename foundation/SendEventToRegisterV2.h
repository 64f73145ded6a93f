#pragma once

#include <cstdint>

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Sends `EventName` through the named event register on entry, skipping the registers on the
// object `ExcludeTarget` chooses (the own object by default), then finishes. A fixed name is
// hashed once when the machine is created.
class SendEventToRegisterV2 final : public engine::Action {
 public:
  engine::StringParam EventName;
  engine::OwnerObject ExcludeTarget;

  void OnWake() override;
  void OnEnter() override;

 private:
  int32_t eventNameHash = 0;
};
