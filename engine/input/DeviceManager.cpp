/*
 * Mirrors the device layer's gamepads as input devices and picks the active one among them and the
 * test devices. All state sits in one Package. An update attaches new pads, detaches vanished
 * ones, feeds in the current states, advances the attached devices and then looks for a press, in
 * that order, because a press shows only once a device has advanced over its new values. Detached
 * devices stay owned until the package resets, so references to them hold until then.
 */
#include "engine/input/DeviceManager.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Devices.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputInternal.h"

namespace engine {

namespace {

// The raw pointers here all point at devices owned by `all`; unique_ptr keeps their addresses
// fixed while that vector grows.
struct Package {
  std::vector<std::unique_ptr<InputDevice>> all;  // attached and detached, kept for the run
  std::vector<InputDevice*> attached;
  // Holds layer pads only. Entries stay after a detach, so a pad detached by hand while the layer
  // still lists it is not attached again by the next update.
  std::map<int, InputDevice*> byLayerId;
  InputDevice* active = nullptr;
  std::uint64_t tick = 0;
  bool setUp = false;
  NativeInputOptions options;
  std::vector<std::string> otherApiNames;
  Event<InputDevice&> attachedEvent;
  Event<InputDevice&> detachedEvent;
  Event<InputDevice&> activeChanged;
};

Package& P() {
  static Package package;
  return package;
}

// Layer id 0 marks a test device: it stays out of byLayerId, so updates neither feed it nor detach
// it as vanished. The event comes last, when the lists already hold the device.
InputDevice& AttachNew(std::string_view name, DeviceStyle style, bool unknown, int layerId) {
  Package& p = P();
  p.all.push_back(std::make_unique<InputDevice>(std::string(name), style, unknown, layerId));
  InputDevice& device = *p.all.back();
  device.SetAttached(true);
  p.attached.push_back(&device);
  if (layerId != 0) p.byLayerId[layerId] = &device;
  p.attachedEvent.Raise(device);
  return device;
}

void MakeActive(InputDevice& device) {
  Package& p = P();
  // The tick rises even for the device that is already active, which keeps the order of recent use
  // right. Uses of A, B and A again give ticks 1, 2 and 3, leaving A at 3 and B at 2.
  device.lastActiveTick = ++p.tick;
  if (p.active == &device) return;
  p.active = &device;
  p.activeChanged.Raise(device);
}

// Center buttons answer to every family's name for them, so any family's bindings reach a pad
// whose family the layer cannot tell.
void Feed(InputDevice& d, const GamepadState& s) {
  using T = InputControlType;
  // Buttons become 1 or 0 because controls carry floats; triggers and sticks are passed on as the
  // layer gives them.
  auto b = [&s](GamepadButton button) { return s.IsDown(button) ? 1.0f : 0.0f; };
  d.SetControl(T::Action1, b(GamepadButton::South));
  d.SetControl(T::Action2, b(GamepadButton::East));
  d.SetControl(T::Action3, b(GamepadButton::West));
  d.SetControl(T::Action4, b(GamepadButton::North));
  d.SetControl(T::LeftBumper, b(GamepadButton::LeftShoulder));
  d.SetControl(T::RightBumper, b(GamepadButton::RightShoulder));
  for (T t : {T::Back, T::Select, T::View, T::Minus}) d.SetControl(t, b(GamepadButton::Select));
  for (T t : {T::Start, T::Menu, T::Options, T::Plus}) d.SetControl(t, b(GamepadButton::Start));
  d.SetControl(T::LeftStickButton, b(GamepadButton::LeftStickPress));
  d.SetControl(T::RightStickButton, b(GamepadButton::RightStickPress));
  d.SetControl(T::DPadUp, b(GamepadButton::DpadUp));
  d.SetControl(T::DPadDown, b(GamepadButton::DpadDown));
  d.SetControl(T::DPadLeft, b(GamepadButton::DpadLeft));
  d.SetControl(T::DPadRight, b(GamepadButton::DpadRight));
  d.SetControl(T::LeftTrigger, s.leftTrigger);
  d.SetControl(T::RightTrigger, s.rightTrigger);
  d.SetLeftStick(s.leftStick);
  d.SetRightStick(s.rightStick);
}

}  // namespace

namespace input_detail {

void ResetPackage() {
  // Destroys all devices and replaces the events and options, so pointers to devices from before
  // are dead. The null device lives outside the package and has its tick cleared separately.
  P() = Package{};
  InputDevice::Null().lastActiveTick = 0;
}

void UpdatePackage() {
  Package& p = P();
  p.setUp = true;
  const auto& layer = engine::Devices::List();
  for (const DeviceInfo& info : layer) {
    if (info.isGamepad && p.byLayerId.find(info.id) == p.byLayerId.end()) {
      AttachNew(info.name, DeviceStyle::Unknown, false, info.id);
    }
  }
  // Gathered first and detached afterwards, so no event handler runs while the map is being
  // walked.
  std::vector<InputDevice*> gone;
  for (auto& [id, device] : p.byLayerId) {
    // Since entries outlive a detach, the IsAttached test keeps a vanished pad from being detached
    // again, with an error, at every update.
    if (!engine::Devices::Find(id) && device->IsAttached()) gone.push_back(device);
  }
  for (InputDevice* device : gone) DeviceManager::Detach(*device);

  for (auto& [id, device] : p.byLayerId) {
    if (device->IsAttached()) Feed(*device, engine::Devices::CurrentState(id));
  }
  const float dt = Time::UnscaledDelta();
  const std::vector<InputDevice*> attached = p.attached;
  for (InputDevice* device : attached) device->Update(dt);
  for (InputDevice* device : attached) {
    bool used = false;
    // Only a new press counts, so a button merely held does not win the active place back. If two
    // devices are pressed in one update, the one attached first wins and the other's tick stays as
    // it was.
    for (InputControlType t : AllControlTypes()) used = used || device->GetControl(t).WasPressed();
    if (used) {
      MakeActive(*device);
      break;
    }
  }
}

}  // namespace input_detail

InputDevice& DeviceManager::ActiveDevice() {
  return P().active != nullptr ? *P().active : InputDevice::Null();
}

std::vector<InputDevice*> DeviceManager::Devices() { return P().attached; }

Event<InputDevice&>& DeviceManager::DeviceAttached() { return P().attachedEvent; }
Event<InputDevice&>& DeviceManager::DeviceDetached() { return P().detachedEvent; }
Event<InputDevice&>& DeviceManager::ActiveDeviceChanged() { return P().activeChanged; }

bool DeviceManager::IsSetUp() { return P().setUp; }
NativeInputOptions& DeviceManager::Options() { return P().options; }

const std::vector<std::string>& DeviceManager::OtherApiDeviceNames() { return P().otherApiNames; }
void DeviceManager::SetOtherApiDeviceNames(std::vector<std::string> names) {
  P().otherApiNames = std::move(names);
}

InputDevice& DeviceManager::AttachTestDevice(std::string_view name, DeviceStyle style, bool unknown) {
  return AttachNew(name, style, unknown, 0);
}

void DeviceManager::Detach(InputDevice& device) {
  Package& p = P();
  auto it = std::find(p.attached.begin(), p.attached.end(), &device);
  // The list decides what counts as attached, so a second Detach of the same device ends here.
  if (device.IsNull() || it == p.attached.end()) {
    Log::Error(Format("DeviceManager.Detach: {0} is not attached", device.Name()));
    return;
  }
  p.attached.erase(it);
  device.SetAttached(false);
  device.Update(0.0f);  // everything released
  device.Update(0.0f);  // and no release edge left behind
  input_detail::NoteDeviceDetached(device);
  // `active` is not yet cleared, so a handler that asks for the active device can still get this
  // one.
  p.detachedEvent.Raise(device);
  // Tested after the event, so if a handler has activated another device, that choice stands.
  if (p.active == &device) {
    // With nothing left attached, active stays null and no change event is raised.
    p.active = nullptr;
    InputDevice* next = nullptr;
    for (InputDevice* d : p.attached) {
      // With ticks 3, 7 and 5 the device at 7 takes over; on a tie the strict comparison keeps the
      // one attached earlier.
      if (next == nullptr || d->lastActiveTick > next->lastActiveTick) next = d;
    }
    if (next != nullptr) MakeActive(*next);
  }
}

void DeviceManager::Activate(InputDevice& device) {
  // MakeActive checks nothing itself, so null and detached devices must be turned away here.
  if (device.IsNull() || !device.IsAttached()) {
    Log::Error(Format("DeviceManager.Activate: {0} is not attached", device.Name()));
    return;
  }
  MakeActive(device);
}

}  // namespace engine
