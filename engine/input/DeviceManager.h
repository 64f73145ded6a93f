#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/DeviceStyle.h"

namespace engine {

class InputDevice;

// Switches read when the package sets up (at the first input update after engine start).
struct NativeInputOptions {
  bool nativeInput = false;
  bool xInput = false;
  bool appleMFi = false;
};

// The action package's device list. Device-layer pads (real and virtual) become devices at
// the next input update; test devices attach at once. A device becomes the active device in
// the update in which one of its controls goes down; when the active device detaches, the
// most recently active remaining device takes over (or none, read as the null device).
// The notices are raised from inside the input update or the attach and detach calls.
class DeviceManager {
 public:
  static InputDevice& ActiveDevice();
  // Attached devices in attach order.
  static std::vector<InputDevice*> Devices();

  static Event<InputDevice&>& DeviceAttached();
  static Event<InputDevice&>& DeviceDetached();
  static Event<InputDevice&>& ActiveDeviceChanged();

  static bool IsSetUp();
  static NativeInputOptions& Options();

  // Instance names of the devices another system input interface reports; empty on Linux.
  // A platform layer (or a test) fills it.
  static const std::vector<std::string>& OtherApiDeviceNames();
  static void SetOtherApiDeviceNames(std::vector<std::string> names);

  // Test devices.
  static InputDevice& AttachTestDevice(std::string_view name, DeviceStyle style = DeviceStyle::Unknown,
                                       bool unknown = false);
  // Detaching a device twice, or the null device, logs one error and does nothing.
  static void Detach(InputDevice& device);
  static void Activate(InputDevice& device);
};

}  // namespace engine
