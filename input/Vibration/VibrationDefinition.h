#pragma once

#include "engine/core/Ref.h"
#include "foundation/SharedUtils/OverrideFloat.h"
#include "input/Vibration/VibrationData.h"
#include "input/Vibration/VibrationMotors.h"

class GamepadVibration;
namespace Tolvane::PS5 {
class PS5VibrationData;
}
class VibrationDataAsset;

// A vibration set on a component: either an assigned asset (whose data wins, empty while the
// asset is disabled) or the record's own fields.
struct VibrationDefinition {
  LowFidelityVibrations lowFidelityVibration = LowFidelityVibrations::None;
  engine::Ref<engine::TextData> highFidelityVibration;
  engine::Ref<::GamepadVibration> gamepadVibration;
  engine::Ref<Tolvane::PS5::PS5VibrationData> ps5Vibration;
  Tolvane::SharedUtils::OverrideFloat strength;
  engine::Ref<VibrationDataAsset> vibrationDataAsset;

  ::LowFidelityVibrations LowFidelityVibration() const;
  engine::TextData* HighFidelityVibration() const;
  ::GamepadVibration* GamepadVibration() const;
  Tolvane::PS5::PS5VibrationData* PS5VibrationAsset() const;
  float Strength() const;

  void SetVibrationData(Tolvane::PS5::PS5VibrationData* ps5) { ps5Vibration = engine::Ref<Tolvane::PS5::PS5VibrationData>(ps5); }
  engine::SoundClip* GetPS5Vibration() const;

  ::VibrationData ToData() const;
};
