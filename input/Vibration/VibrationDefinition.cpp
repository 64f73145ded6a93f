/*
 * Resolves a component's vibration setting into one VibrationData value. The read accessors all go
 * through ToData, so the choice between asset and own fields is made in one place, and made again
 * on each call at the price of a copied record.
 */
#include "input/Vibration/VibrationDefinition.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/TextData.h"
#include "input/Vibration/GamepadVibration.h"
#include "input/Vibration/VibrationDataAsset.h"
#include "services/PS5VibrationData.h"

REFLECT_RECORD(VibrationDefinition) {
  REFLECT_FIELD(lowFidelityVibration);
  REFLECT_FIELD(highFidelityVibration);
  REFLECT_FIELD(gamepadVibration);
  REFLECT_FIELD(ps5Vibration);
  REFLECT_FIELD(strength);
  REFLECT_FIELD(vibrationDataAsset);
}

VibrationData VibrationDefinition::ToData() const {
  // The asset replaces the whole record and nothing is merged: with an own strength of 0.5 and an
  // enabled asset whose override is off, Strength() answers 1.
  if (const VibrationDataAsset* asset = vibrationDataAsset.Get()) return asset->VibrationData();
  VibrationData data;
  data.lowFidelityVibration = lowFidelityVibration;
  data.highFidelityVibration = highFidelityVibration;
  data.gamepadVibration = gamepadVibration;
  data.ps5Vibration = ps5Vibration;
  data.strength = strength;
  return data;
}

LowFidelityVibrations VibrationDefinition::LowFidelityVibration() const { return ToData().lowFidelityVibration; }
engine::TextData* VibrationDefinition::HighFidelityVibration() const { return ToData().highFidelityVibration.Get(); }
GamepadVibration* VibrationDefinition::GamepadVibration() const { return ToData().gamepadVibration.Get(); }
Tolvane::PS5::PS5VibrationData* VibrationDefinition::PS5VibrationAsset() const { return ToData().ps5Vibration.Get(); }
float VibrationDefinition::Strength() const { return ToData().Strength(); }
engine::SoundClip* VibrationDefinition::GetPS5Vibration() const { return ToData().GetPS5Vibration(); }
