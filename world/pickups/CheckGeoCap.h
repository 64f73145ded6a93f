#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"

// Tells a geo spawner whether the device's cap of live geo pieces is reached. Weaker devices
// cap the count; the strongest has no cap.
class CheckGeoCap final : public engine::Action {
 public:
  engine::EventRef IsUnderCapEvent;
  engine::EventRef IsAtCapEvent;
  engine::BoolParam StoreIsUnderCap;
  engine::BoolParam StoreIsAtCap;
  bool EveryFrame = false;

  void Reset() override;
  void OnEnter() override;

 private:
  void Check();
};
