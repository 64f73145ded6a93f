#pragma once

#include <memory>
#include <vector>

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"
#include "input/Vibration/VibrationDataAsset.h"
#include "input/Vibration/VibrationMotors.h"

class VibrationEmission;

// Plays a vibration asset on entry: with `loopAuto` as one looping emission (and finishes at
// once), otherwise once and again every `loopTime` seconds of game time while the state lasts
// (finishing at once without a `loopTime`). With `stopOnStateExit`, leaving the state stops
// everything it played.
class PlayVibrationV2 final : public engine::Action {
 public:
  engine::AssetParam<VibrationDataAsset> vibrationDataAsset;
  engine::EnumParam<VibrationMotors> motors{VibrationMotors::All};
  engine::FloatParam loopTime = engine::FloatParam::None();
  engine::BoolParam loopAuto;
  engine::StringParam tag;
  engine::BoolParam stopOnStateExit;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;
  void OnExit() override;

 private:
  void Play(bool isLooping);
  void Schedule();

  float cooldownTimer = 0.0f;
  std::vector<std::shared_ptr<VibrationEmission>> emissions;
};
