/*
 * UpdateVibration ticks the mixer before it looks for a controller, so emissions keep advancing
 * while none is active; the last driven device is remembered across frames so that a switch or
 * Destroy can silence it.
 */
#include "input/Vibration/PlatformVibrationHelper.h"

#include "engine/core/Time.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputDevice.h"

namespace {

// The package answers its null device when no controller is active.
engine::InputDevice* ActiveDevice() {
  engine::InputDevice& device = engine::DeviceManager::ActiveDevice();
  return device.IsNull() ? nullptr : &device;
}

}  // namespace

void PlatformVibrationHelper::UpdateVibration() {
  vibrationMixer.Tick(engine::Time::UnscaledDelta());
  const GamepadVibrationMixer::GamepadVibrationEmission::Values levels = vibrationMixer.CurrentValues();
  engine::InputDevice* device = ActiveDevice();
  if (device != lastVibratingInputDevice) {
    if (lastVibratingInputDevice != nullptr) lastVibratingInputDevice->StopVibration();
    lastVibratingInputDevice = device;
    if (device != nullptr) device->StopVibration();
    lastVibrationWasEmpty = false;
  }
  if (device == nullptr) return;
  const bool empty = levels.IsNearlyZero();
  // With levels 0.4, 0, 0 on one device, the 0.4 and the first 0 are sent and the second 0 is
  // dropped, because the flag by then records an empty frame.
  if (!(lastVibrationWasEmpty && empty)) device->Vibrate(levels.Small, levels.Large);
  lastVibrationWasEmpty = empty;
}

void PlatformVibrationHelper::Destroy() {
  if (lastVibratingInputDevice != nullptr) lastVibratingInputDevice->StopVibration();
  lastVibratingInputDevice = nullptr;
}
