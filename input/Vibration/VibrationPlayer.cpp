/*
 * Starts vibrations through VibrationManager and holds the emission it returns, so that the
 * setters can reach the one that is playing. Enabling refreshes the data from the asset before any
 * automatic play, and Stop ends and drops the emission. The pointer may be null, hence the test
 * before each use.
 */
#include "input/Vibration/VibrationPlayer.h"

#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPool.h"
#include "input/Vibration/VibrationDataAsset.h"
#include "input/Vibration/VibrationEmission.h"
#include "input/Vibration/VibrationManager.h"

REFLECT_TYPE(VibrationPlayer, engine::Component) {
  REFLECT_FIELD(data);
  REFLECT_FIELD(vibrationDataAsset);
  REFLECT_FIELD(target);
  REFLECT_FIELD(playAutomatically);
  REFLECT_FIELD(isLooping);
  REFLECT_FIELD(isRealtime);
  REFLECT_FIELD(vibrationTag);
  REFLECT_METHOD(Play);
  REFLECT_METHOD(Stop);
}

void VibrationPlayer::OnEnable() {
  // A set asset overwrites data at each enable, including a value given earlier through the
  // setter.
  if (const VibrationDataAsset* asset = vibrationDataAsset.Get()) data = VibrationDataAsset::ToData(asset);
  if (playAutomatically && !ObjectPool::IsCreatingPool()) Play();
}

void VibrationPlayer::OnDisable() { Stop(); }

void VibrationPlayer::Play() {
  // The assignment below drops this object's only handle to the old emission, so it has to be
  // stopped first.
  if (emission) emission->Stop();
  emission = VibrationManager::PlayVibrationClipOneShot(data, target, isLooping, vibrationTag, isRealtime);
}

void VibrationPlayer::Stop() {
  if (emission) emission->Stop();
  emission.reset();
}

void VibrationPlayer::VibrationData(const ::VibrationData& value) {
  if (value.lowFidelityVibration == data.lowFidelityVibration &&
      value.highFidelityVibration == data.highFidelityVibration && value.gamepadVibration == data.gamepadVibration) {
    return;
  }
  data = value;
  // This only stops; the new data is used from the next Play.
  Stop();
}

void VibrationPlayer::Target(VibrationTarget value) {
  if (value == target) return;
  target = value;
  if (emission) emission->Target(value);
}

void VibrationPlayer::IsLooping(bool value) {
  isLooping = value;
  if (emission) emission->IsLooping(value);
}

void VibrationPlayer::VibrationTag(const std::string& value) {
  vibrationTag = value;
  if (emission) emission->Tag(value);
}
