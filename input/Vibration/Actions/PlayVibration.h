#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"
#include "engine/scene/TextData.h"
#include "input/Vibration/GamepadVibration.h"
#include "input/Vibration/VibrationMotors.h"

// Plays a vibration made from its fields on entry and, with a `loopTime`, again every
// `loopTime` seconds of game time while the state lasts; without one it finishes at once.
class PlayVibration final : public engine::Action {
 public:
  engine::EnumParam<LowFidelityVibrations> lowFidelityVibration;
  engine::AssetParam<engine::TextData> highFidelityVibration;
  engine::EnumParam<VibrationMotors> motors{VibrationMotors::All};
  engine::FloatParam loopTime = engine::FloatParam::None();
  engine::BoolParam isLooping;  // kept for the data; never read
  engine::StringParam tag;
  engine::AssetParam<GamepadVibration> gamepadVibration;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Play();
  void Schedule();

  float cooldownTimer = 0.0f;
};
