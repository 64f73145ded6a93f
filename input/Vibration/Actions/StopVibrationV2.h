#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

class VibrationEmission;

// Stops the vibrations with a tag (all of them without one) on entry, at once or, with a
// `fadeTime`, fading their strength factor to 0 over that many seconds of game time first.
// With `waitUntilFinish` a fade holds the state until it is done.
class StopVibrationV2 final : public engine::Action {
 public:
  engine::StringParam tag = engine::StringParam::None();
  engine::FloatParam fadeTime;
  engine::BoolParam waitUntilFinish;

  void Reset() override;
  void OnEnter() override;

 private:
  engine::Routine Fade(float duration);

  std::vector<std::shared_ptr<VibrationEmission>> emissions;
};
