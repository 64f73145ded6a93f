#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Sets the room grading's ambient intensity; the grading's own per-frame check pushes it.
class SetSceneAmbientLight final : public engine::Action {
 public:
  engine::FloatParam Intensity;
  void Reset() override;
  void OnEnter() override;
};
