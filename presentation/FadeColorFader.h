#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Starts a fade on the target's colour faders (with `useChildren`, every active one in its
// hierarchy) and finishes at once, without waiting for the fades.
class FadeColorFader : public engine::Action {
 public:
  enum class FadeType : int { UP = 0, DOWN = 1 };

  engine::OwnerObject target;
  FadeType fadeType = FadeType::UP;
  engine::BoolParam useChildren = true;

  void Reset() override;
  void OnEnter() override;
};
