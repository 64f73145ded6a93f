#pragma once

#include <memory>

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"
#include "input/Vibration/VibrationDataAsset.h"
#include "input/Vibration/VibrationMotors.h"

class VibrationEmission;

// Plays a vibration asset once (or looping) at a strength factor on entry. With
// `waitUntilFinished` and no loop it holds the state until the vibration has ended (or at
// once when nothing played); with `stopOnStateExit`, leaving the state stops it.
class PlayVibrationV3 final : public engine::Action {
 public:
  engine::AssetParam<VibrationDataAsset> vibrationDataAsset;
  engine::FloatParam strength{1.0f};
  engine::EnumParam<VibrationMotors> motors{VibrationMotors::All};
  engine::BoolParam loop;
  engine::StringParam tag;
  engine::BoolParam stopOnStateExit;
  engine::BoolParam waitUntilFinished;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;
  void OnExit() override;

 private:
  void Play(bool isLooping);

  std::shared_ptr<VibrationEmission> emission;
};
