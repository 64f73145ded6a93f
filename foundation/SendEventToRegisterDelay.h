#pragma once

#include <cstdint>

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Sends `EventName` through the named event register `delay` scaled seconds after entry, as
// SendEventToRegisterV2 does, then finishes. The send happens in the first per-frame step at
// which the remaining time is 0 or less, never on entry, even for a delay of 0.
class SendEventToRegisterDelay final : public engine::Action {
 public:
  engine::StringParam EventName;
  engine::FloatParam delay;
  engine::OwnerObject ExcludeTarget;

  void OnWake() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  int32_t eventNameHash = 0;
  float timer = 0.0f;
};
