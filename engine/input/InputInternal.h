#pragma once

// Module-only: the steps of the input update and the resets at engine start and end.
// Nothing outside engine/input includes this header.

#include <string>
#include <vector>

#include "engine/input/GamepadState.h"

namespace engine::input_detail {

void ResetDevices();
void UpdateDevices();
// Names by joystick slot (index 0 = slot 1); removed pads leave an empty name.
const std::vector<std::string>& JoystickSlotNames();

void ResetRawInput();
void UpdateRawInput();

void ResetPackage();
void UpdatePackage();

}  // namespace engine::input_detail

namespace engine {
class InputDevice;
}

namespace engine::input_detail {

void ResetActionSets();
// Listening actions hear about a device that went away while they wait for a binding.
void NoteDeviceDetached(InputDevice& device);
void UpdateActionSets();

}  // namespace engine::input_detail
