#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Freezes the gameplay camera where it stands, and with `freezeTargetAlso` its target too.
class CameraFreezeInPlace final : public engine::Action {
 public:
  engine::BoolParam freezeTargetAlso{true};
  void Reset() override;
  void OnEnter() override;
};

// Places the gameplay camera on the hero again, easing the look-ahead in as at a scene entry.
class CameraRepositionToHero final : public engine::Action {
 public:
  void OnEnter() override;
};
