#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Sets a stored fire ball's drift and force and launches it; then finishes.
class FireZavirBall final : public engine::Action {
 public:
  engine::ObjectParam storedObject;
  engine::FloatParam tweenY;
  engine::FloatParam force;

  void Reset() override;
  void OnEnter() override;
};
