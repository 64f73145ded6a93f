#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"

// Leaves a part of a resettable prop out of its resets (it has flown off): disconnects
// `DetachTarget` from the resetter on `Root`, with its descendants when `Recursive`.
class DetachDynamicHierarchy final : public engine::Action {
 public:
  engine::OwnerObject Root;
  engine::OwnerObject DetachTarget;
  bool Recursive = false;

  void Reset() override;
  void OnEnter() override;
};
