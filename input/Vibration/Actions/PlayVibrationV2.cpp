/*
 * Starts vibrations from an asset and keeps their emissions until the state is left. OnEnter
 * either starts a single loop or enters the cycle of Play and Schedule that OnFrame continues;
 * OnExit stops the collected emissions when asked and empties the list in either case.
 */
#include "input/Vibration/Actions/PlayVibrationV2.h"

#include <string>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPool.h"
#include "input/Vibration/Actions/AssetPlayTarget.h"
#include "input/Vibration/VibrationEmission.h"
#include "input/Vibration/VibrationManager.h"

REFLECT_ACTION(PlayVibrationV2, engine::Action) {
  REFLECT_FIELD(vibrationDataAsset);
  REFLECT_FIELD(motors);
  REFLECT_FIELD(loopTime);
  REFLECT_FIELD(loopAuto);
  REFLECT_FIELD(tag);
  REFLECT_FIELD(stopOnStateExit);
}

void PlayVibrationV2::Reset() {
  vibrationDataAsset = engine::AssetParam<VibrationDataAsset>();
  motors = engine::EnumParam<VibrationMotors>(VibrationMotors::All);
  loopTime = engine::FloatParam::None();
  loopAuto = engine::BoolParam();
  tag = engine::StringParam();
  stopOnStateExit = engine::BoolParam();
}

void PlayVibrationV2::OnEnter() {
  const bool looping = loopAuto.Value();
  Play(looping);
  if (looping) {
    Finish();
    return;
  }
  Schedule();
}

void PlayVibrationV2::OnFrame() {
  cooldownTimer -= engine::Time::Delta();
  if (cooldownTimer <= 0.0f) {
    Play(false);
    Schedule();
  }
}

void PlayVibrationV2::OnExit() {
  if (stopOnStateExit.Value()) {
    for (const std::shared_ptr<VibrationEmission>& emission : emissions) {
      if (emission) emission->Stop();
    }
  }
  // Cleared even when nothing is stopped, so that a later exit does not stop emissions from this
  // visit.
  emissions.clear();
}

void PlayVibrationV2::Play(bool isLooping) {
  // While a pool is being created nothing is played or stored, but the callers still schedule or
  // finish as usual.
  if (ObjectPool::IsCreatingPool()) return;
  const VibrationData data = VibrationDataAsset::ToData(vibrationDataAsset.Get());
  const std::string playTag = tag.IsNone() ? std::string() : tag.Value();
  // Each play adds an entry, so the list grows with the repeats until OnExit.
  emissions.push_back(
      VibrationManager::PlayVibrationClipOneShot(data, AssetPlayTarget(motors, data), isLooping, playTag, false));
}

void PlayVibrationV2::Schedule() {
  if (loopAuto.Value()) return;
  const float every = loopTime.IsNone() ? 0.0f : loopTime.Value();
  if (every < engine::Math::Epsilon) {
    Finish();
    return;
  }
  cooldownTimer = every;
}
