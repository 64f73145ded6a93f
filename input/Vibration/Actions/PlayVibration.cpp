/*
 * Plays one vibration and then either waits out a timer to play it again or finishes. OnEnter and
 * OnFrame share the same pair of calls: Play starts a one-shot, and Schedule rearms cooldownTimer
 * or ends the action.
 */
#include "input/Vibration/Actions/PlayVibration.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "input/Vibration/VibrationData.h"
#include "input/Vibration/VibrationManager.h"

REFLECT_ACTION(PlayVibration, engine::Action) {
  REFLECT_FIELD(lowFidelityVibration);
  REFLECT_FIELD(highFidelityVibration);
  REFLECT_FIELD(motors);
  REFLECT_FIELD(loopTime);
  REFLECT_FIELD(isLooping);
  REFLECT_FIELD(tag);
  REFLECT_FIELD(gamepadVibration);
}

void PlayVibration::Reset() {
  lowFidelityVibration = engine::EnumParam<LowFidelityVibrations>();
  highFidelityVibration = engine::AssetParam<engine::TextData>();
  motors = engine::EnumParam<VibrationMotors>(VibrationMotors::All);
  loopTime = engine::FloatParam::None();
  isLooping = engine::BoolParam();
  tag = engine::StringParam();
  gamepadVibration = engine::AssetParam<GamepadVibration>();
}

void PlayVibration::OnEnter() {
  Play();
  Schedule();
}

void PlayVibration::OnFrame() {
  cooldownTimer -= engine::Time::Delta();
  if (cooldownTimer <= 0.0f) {
    Play();
    Schedule();
  }
}

// The returned emission is dropped, so this action keeps no handle to stop what it started.
void PlayVibration::Play() {
  const VibrationData data = VibrationData::Create(lowFidelityVibration.Value(), highFidelityVibration.Get(),
                                                   gamepadVibration.Get(), nullptr, nullptr);
  const VibrationTarget target = motors.IsNone() ? VibrationTarget(VibrationMotors::All) : VibrationTarget(motors.Value());
  (void)VibrationManager::PlayVibrationClipOneShot(data, target, false, tag.IsNone() ? std::string() : tag.Value(),
                                                   false);
}

// loopTime is read again after each play, so a value that falls below Epsilon ends the repeats.
void PlayVibration::Schedule() {
  const float every = loopTime.IsNone() ? 0.0f : loopTime.Value();
  if (every < engine::Math::Epsilon) {
    Finish();
    return;
  }
  // Overshoot is not carried over: with a loopTime of 0.5 and frames of 0.2 s, plays come 0.6 s
  // apart.
  cooldownTimer = every;
}
