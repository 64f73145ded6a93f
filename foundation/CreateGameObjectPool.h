#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Makes sure the global pool holds `amount` parked instances of `prefab` (with `useExisting`,
// counting those already parked; otherwise adding `amount` more). Finishes on entry.
class CreateGameObjectPool final : public engine::Action {
 public:
  engine::ObjectParam prefab;
  engine::IntParam amount;
  engine::BoolParam useExisting = true;

  void Reset() override;
  void OnEnter() override;
};
