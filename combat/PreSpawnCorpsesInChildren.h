#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"

// Makes the corpses and pools of every death effects on the target and below it, inactive
// ones included.
class PreSpawnCorpsesInChildren final : public engine::Action {
 public:
  engine::OwnerObject target;

  void Reset() override;
  void OnEnter() override;
};
