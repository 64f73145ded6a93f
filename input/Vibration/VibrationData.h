#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/TextData.h"
#include "foundation/SharedUtils/OverrideFloat.h"
#include "input/Vibration/GamepadVibration.h"
#include "input/Vibration/VibrationMotors.h"
#include "services/PS5VibrationData.h"

// What one vibration plays, copied by value wherever it goes. Empty data (nothing set) is
// valid and plays nothing. The gamepad mixer reads only `gamepadVibration` and the strength.
struct VibrationData {
  LowFidelityVibrations lowFidelityVibration = LowFidelityVibrations::None;
  engine::Ref<engine::TextData> highFidelityVibration;
  engine::Ref<GamepadVibration> gamepadVibration;
  engine::Ref<Tolvane::PS5::PS5VibrationData> ps5Vibration;
  // Takes part only while enabled.
  Tolvane::SharedUtils::OverrideFloat strength;

  static VibrationData Create(LowFidelityVibrations lowFidelityVibration, engine::TextData* highFidelityVibration,
                              GamepadVibration* gamepadVibration, Tolvane::PS5::PS5VibrationData* ps5Vibration,
                              const Tolvane::SharedUtils::OverrideFloat* strength);

  // The enabled override's value, else 1.
  float Strength() const { return strength.IsEnabled ? strength.Value : 1.0f; }

  void SetVibrationData(Tolvane::PS5::PS5VibrationData* ps5);
  // The console pad's clip, or null when no console data is set.
  engine::SoundClip* GetPS5Vibration() const;
};
