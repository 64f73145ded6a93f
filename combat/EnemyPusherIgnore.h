#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Lets the target pass through the pusher of `other` (or of one of its children) from now on;
// then finishes.
class EnemyPusherIgnore final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::ObjectParam other;

  void Reset() override;
  void OnEnter() override;
};
