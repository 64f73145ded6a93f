#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"

// Fades the target's FadeGroup up on entry and finishes.
class FadeGroupUp final : public engine::Action {
 public:
  engine::OwnerObject target;

  void Reset() override;
  void OnEnter() override;
};
