#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

namespace engine {
class StateAnimator;
}

// Ramps the animator's playback speed from its speed on entry to `toSpeed` over `duration`
// seconds and holds it there; leaving the state stops the animator (speed 0). Declared at the
// top level in data.
class AnimSpeedLerp final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::FloatParam duration;
  engine::FloatParam toSpeed;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;
  void OnExit() override;

 private:
  float elapsed = 0.0f;
  float fromSpeed = 0.0f;
  engine::Ref<engine::StateAnimator> animator;
};
