/*
 * Starts one emission on entry and, if asked, holds the state by polling it. The emission member
 * links the steps: Play sets it, OnFrame watches it and OnExit can stop it.
 */
#include "input/Vibration/Actions/PlayVibrationV3.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPool.h"
#include "input/Vibration/Actions/AssetPlayTarget.h"
#include "input/Vibration/VibrationEmission.h"
#include "input/Vibration/VibrationManager.h"

REFLECT_ACTION(PlayVibrationV3, engine::Action) {
  REFLECT_FIELD(vibrationDataAsset);
  REFLECT_FIELD(strength);
  REFLECT_FIELD(motors);
  REFLECT_FIELD(loop);
  REFLECT_FIELD(tag);
  REFLECT_FIELD(stopOnStateExit);
  REFLECT_FIELD(waitUntilFinished);
}

void PlayVibrationV3::Reset() {
  vibrationDataAsset = engine::AssetParam<VibrationDataAsset>();
  strength = engine::FloatParam(1.0f);
  motors = engine::EnumParam<VibrationMotors>(VibrationMotors::All);
  loop = engine::BoolParam();
  tag = engine::StringParam();
  stopOnStateExit = engine::BoolParam();
  waitUntilFinished = engine::BoolParam();
}

void PlayVibrationV3::OnEnter() {
  const bool looping = loop.Value();
  Play(looping);
  // A loop has no end of its own to wait for, so looping overrides waitUntilFinished.
  if (looping || !waitUntilFinished.Value()) Finish();
}

void PlayVibrationV3::OnFrame() {
  // Only reached while waiting for the vibration to end.
  if (!emission || !emission->IsPlaying()) Finish();
}

void PlayVibrationV3::OnExit() {
  // Without stopOnStateExit the emission is left running, so a loop can outlast the state that
  // started it.
  if (!stopOnStateExit.Value()) return;
  if (emission) emission->Stop();
  emission.reset();
}

void PlayVibrationV3::Play(bool isLooping) {
  if (ObjectPool::IsCreatingPool()) return;
  const VibrationData data = VibrationDataAsset::ToData(vibrationDataAsset.Get());
  const std::string playTag = tag.IsNone() ? std::string() : tag.Value();
  emission = VibrationManager::PlayVibrationClipOneShot(data, AssetPlayTarget(motors, data), isLooping, playTag, false);
  // Strength is read once, just after the start, so a later change to the field does not reach the
  // running emission.
  if (emission) emission->SetStrength(strength.Value());
}
