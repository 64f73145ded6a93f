#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"
#include "persistence/Platform.h"

// Kept so that scene data naming it still loads: on entry it only finishes, and
// `ResolutionMode` has no effect.
class DropPlatformResolutionModeInScene final : public engine::Action {
 public:
  engine::EnumParam<Platform::ResolutionModes> ResolutionMode;

  void Reset() override;
  void OnEnter() override { Finish(); }
};
