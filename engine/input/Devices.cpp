/*
 * Keeps the gamepads in one process-wide Layer: a list of what each device is, a map from id to
 * its live state, and the joystick slot names of real pads. Add and Remove change the list and the
 * map together, so an id is in both or in neither. A queued state waits in its PadState until
 * UpdateDevices makes it current, which is what CurrentState reports.
 */
#include "engine/input/Devices.h"

#include <algorithm>
#include <map>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/InputInternal.h"
#include "engine/input/Key.h"

namespace engine {

namespace {

struct PadState {
  GamepadState current;
  // Holds one state at most: queuing again before the next update replaces the earlier one, so a
  // press and its release queued between two updates show only the release.
  std::optional<GamepadState> queued;
  MotorSpeeds motors;
};

struct Layer {
  std::vector<DeviceInfo> list;
  std::map<int, PadState> pads;
  std::vector<std::string> slotNames;
  int nextId = 1;
};

Layer& L() {
  static Layer layer;
  return layer;
}

// The pointer stays good until that id is removed or the layer is reset, since adding to a
// std::map does not move its entries.
PadState* Pad(int id, const char* call) {
  auto& pads = L().pads;
  if (auto it = pads.find(id); it != pads.end()) return &it->second;
  Log::Error(Format("Devices.{0}: no device with id {1}", call, id));
  return nullptr;
}

int Add(std::string_view name, std::string_view layout, bool isVirtual) {
  Layer& l = L();
  DeviceInfo info;
  info.id = l.nextId++;
  info.name = std::string(name);
  info.layoutName = std::string(layout);
  info.isGamepad = true;
  info.isVirtual = isVirtual;
  if (!isVirtual) {
    // Takes the lowest slot that no listed device holds: with 1 and 3 in use, a new pad gets 2.
    // With all taken, joystickSlot stays 0 and no slot name is written.
    for (int slot = 1; slot <= JoystickSlots; ++slot) {
      const bool used = std::any_of(l.list.begin(), l.list.end(),
                                    [slot](const DeviceInfo& d) { return d.joystickSlot == slot; });
      if (!used) {
        info.joystickSlot = slot;
        break;
      }
    }
    if (info.joystickSlot > 0) {
      if (l.slotNames.size() < static_cast<std::size_t>(info.joystickSlot)) {
        l.slotNames.resize(static_cast<std::size_t>(info.joystickSlot));
      }
      l.slotNames[static_cast<std::size_t>(info.joystickSlot - 1)] = info.name;
    }
  }
  l.list.push_back(info);
  l.pads[info.id] = PadState{};
  return info.id;
}

}  // namespace

namespace input_detail {

void ResetDevices() { L() = Layer{}; }

void UpdateDevices() {
  for (auto& [id, pad] : L().pads) {
    if (pad.queued) {
      pad.current = *pad.queued;
      pad.queued.reset();
    }
  }
}

const std::vector<std::string>& JoystickSlotNames() { return L().slotNames; }

}  // namespace input_detail

const std::vector<DeviceInfo>& Devices::List() { return L().list; }

std::optional<DeviceInfo> Devices::Find(int id) {
  for (const DeviceInfo& d : L().list) {
    if (d.id == id) return d;
  }
  return std::nullopt;
}

bool Devices::AnyGamepad() {
  return std::any_of(L().list.begin(), L().list.end(), [](const DeviceInfo& d) { return d.isGamepad; });
}

int Devices::AddVirtualGamepad(std::string_view name) { return Add(name, "Gamepad", true); }

int Devices::AddGamepad(std::string_view name, std::string_view layoutName) {
  return Add(name, layoutName, false);
}

bool Devices::Remove(int id) {
  Layer& l = L();
  auto it = std::find_if(l.list.begin(), l.list.end(), [id](const DeviceInfo& d) { return d.id == id; });
  if (it == l.list.end()) {
    Log::Error(Format("Devices.Remove: no device with id {0}", id));
    return false;
  }
  // The name is blanked, not erased, so the names of higher slots keep their index (slot n is at n
  // - 1). This must come before the erase, which invalidates the iterator.
  if (it->joystickSlot > 0) l.slotNames[static_cast<std::size_t>(it->joystickSlot - 1)].clear();
  l.list.erase(it);
  l.pads.erase(id);
  return true;
}

bool Devices::QueueGamepadState(int id, const GamepadState& state) {
  PadState* pad = Pad(id, "QueueGamepadState");
  if (pad == nullptr) return false;
  pad->queued = state;
  return true;
}

GamepadState Devices::CurrentState(int id) {
  auto& pads = L().pads;
  auto it = pads.find(id);
  return it != pads.end() ? it->second.current : GamepadState{};
}

bool Devices::SetMotorSpeeds(int id, float low, float high) {
  PadState* pad = Pad(id, "SetMotorSpeeds");
  if (pad == nullptr) return false;
  auto clamp01 = [](float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; };  // NaN reads 0
  pad->motors = MotorSpeeds{clamp01(low), clamp01(high)};
  return true;
}

MotorSpeeds Devices::Motors(int id) {
  auto& pads = L().pads;
  auto it = pads.find(id);
  return it != pads.end() ? it->second.motors : MotorSpeeds{};
}

}  // namespace engine
