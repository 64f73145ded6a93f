/*
 * Builds vibration records from raw asset pointers and resolves the console clip of a record on
 * demand.
 */
#include "input/Vibration/VibrationData.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/TextData.h"
#include "input/Vibration/GamepadVibration.h"
#include "services/PS5VibrationData.h"

REFLECT_RECORD(VibrationData) {
  REFLECT_FIELD(lowFidelityVibration);
  REFLECT_FIELD(highFidelityVibration);
  REFLECT_FIELD(gamepadVibration);
  REFLECT_FIELD(ps5Vibration);
  REFLECT_FIELD(strength);
}

VibrationData VibrationData::Create(LowFidelityVibrations lowFidelityVibration, engine::TextData* highFidelityVibration,
                                    GamepadVibration* gamepadVibration, Tolvane::PS5::PS5VibrationData* ps5Vibration,
                                    const Tolvane::SharedUtils::OverrideFloat* strength) {
  VibrationData data;
  data.lowFidelityVibration = lowFidelityVibration;
  data.highFidelityVibration = engine::Ref<engine::TextData>(highFidelityVibration);
  data.gamepadVibration = engine::Ref<GamepadVibration>(gamepadVibration);
  data.ps5Vibration = engine::Ref<Tolvane::PS5::PS5VibrationData>(ps5Vibration);
  // Null means that no override was given, and the record keeps its default-constructed one.
  if (strength != nullptr) data.strength = *strength;
  return data;
}

void VibrationData::SetVibrationData(Tolvane::PS5::PS5VibrationData* ps5) { ps5Vibration = engine::Ref<Tolvane::PS5::PS5VibrationData>(ps5); }

// The clip comes from the asset's own conversion to a sound clip, which needs an object to run on,
// so an empty reference is answered before the dereference.
engine::SoundClip* VibrationData::GetPS5Vibration() const {
  const Tolvane::PS5::PS5VibrationData* ps5 = ps5Vibration.Get();
  return ps5 != nullptr ? static_cast<engine::SoundClip*>(*ps5) : nullptr;
}
