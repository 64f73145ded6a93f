/*
 * Saves bindings, makes them again from saved data, and answers device questions through the
 * action a binding is bound to. A record is kind name, device name, class and style, then the
 * source's own data, and Write and Read must keep to this order. Read looks the kind name up in a
 * table of makers, has an empty source made and lets that source load the rest. The device fields
 * are handed back beside the source, not put into it.
 */
#include "engine/input/BindingSource.h"

#include <map>

#include "engine/core/BinaryReader.h"
#include "engine/core/BinaryWriter.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/ActionSet.h"
#include "engine/input/DeviceBindingSource.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"
#include "engine/input/KeyBindingSource.h"
#include "engine/input/MouseBindingSource.h"

namespace engine {

namespace {

using Maker = std::function<std::shared_ptr<BindingSource>()>;

// Filled with the stock kinds on first use, so they are present before any RegisterKind call takes
// effect. The keys stand in saved files: renaming one makes older saves unreadable.
std::map<std::string, Maker, std::less<>>& Makers() {
  static std::map<std::string, Maker, std::less<>> makers = {
      {"KeyBindingSource", [] { return std::make_shared<KeyBindingSource>(); }},
      {"MouseBindingSource", [] { return std::make_shared<MouseBindingSource>(); }},
      {"DeviceBindingSource", [] { return std::make_shared<DeviceBindingSource>(); }},
  };
  return makers;
}

}  // namespace

std::string BindingSourceTypeName(BindingSourceType type) {
  // With no default label a compiler can warn when a new type is left out; None and numbers
  // outside the enum both end at "None".
  switch (type) {
    case BindingSourceType::DeviceBindingSource: return "DeviceBindingSource";
    case BindingSourceType::KeyBindingSource: return "KeyBindingSource";
    case BindingSourceType::MouseBindingSource: return "MouseBindingSource";
    case BindingSourceType::UnknownDeviceBindingSource: return "UnknownDeviceBindingSource";
    case BindingSourceType::None: break;
  }
  return "None";
}

// Asks the bound action's set anew on each call, so the answer follows the device in use. An
// unbound source gives an empty name.
std::string BindingSource::DeviceName() const {
  if (boundTo_ == nullptr) return {};
  InputDevice& device = boundTo_->Owner().ActiveDevice();
  return device.IsNull() ? "Controller" : device.Name();
}

DeviceClass BindingSource::GetDeviceClass() const {
  return boundTo_ != nullptr ? boundTo_->Owner().ActiveDevice().Class() : DeviceClass::Unknown;
}

DeviceStyle BindingSource::GetDeviceStyle() const {
  return boundTo_ != nullptr ? boundTo_->Owner().ActiveDevice().Style() : DeviceStyle::Unknown;
}

void BindingSource::Write(BinaryWriter& writer, const BindingSource& source) {
  writer.WriteString(source.KindName());
  writer.WriteString(source.DeviceName());
  // Class and style are fetched at save time; an unbound source that keeps the base versions
  // writes Unknown for both.
  writer.WriteInt32(static_cast<std::int32_t>(source.GetDeviceClass()));
  writer.WriteInt32(static_cast<std::int32_t>(source.GetDeviceStyle()));
  source.Save(writer);
}

// Each refusal returns the record with its source still null. The format stores no length, so
// after a refusal the reader cannot be moved on to whatever follows.
BindingSource::Record BindingSource::Read(BinaryReader& reader, int dataFormatVersion) {
  Record record;
  auto kind = reader.ReadString();
  auto deviceName = reader.ReadString();
  auto deviceClass = reader.ReadInt32();
  auto deviceStyle = reader.ReadInt32();
  if (!kind || !deviceName || !deviceClass || !deviceStyle) {
    Log::Error("Binding source data is cut short");
    return record;
  }
  auto it = Makers().find(*kind);
  if (it == Makers().end()) {
    Log::Error(Format("Binding source kind {0} is unknown", *kind));
    return record;
  }
  // The class and style are stored numbers: one this build does not know is a refused record,
  // not a value no switch over the enums expects.
  if (*deviceClass < static_cast<std::int32_t>(DeviceClass::Unknown) ||
      *deviceClass > static_cast<std::int32_t>(DeviceClass::Controller)) {
    Log::Error(Format("Binding source {0} has an unknown device class {1}", *kind, *deviceClass));
    return record;
  }
  if (*deviceStyle < static_cast<std::int32_t>(DeviceStyle::Unknown) ||
      *deviceStyle > static_cast<std::int32_t>(DeviceStyle::NintendoSwitch)) {
    Log::Error(Format("Binding source {0} has an unknown device style {1}", *kind, *deviceStyle));
    return record;
  }
  auto source = it->second();
  // A registered maker may hand back null, which is refused in the same way as bad data.
  if (!source || !source->Load(reader, dataFormatVersion)) {
    Log::Error(Format("Binding source {0} could not be read", *kind));
    return record;
  }
  // The record is filled only after Load succeeds, so callers never get a half-read source.
  record.source = std::move(source);
  record.deviceName = std::move(*deviceName);
  record.deviceClass = static_cast<DeviceClass>(*deviceClass);
  record.deviceStyle = static_cast<DeviceStyle>(*deviceStyle);
  return record;
}

void BindingSource::RegisterKind(std::string kindName, std::function<std::shared_ptr<BindingSource>()> make) {
  // Registering a name again replaces its maker, and that includes the stock kinds.
  Makers()[std::move(kindName)] = std::move(make);
}

}  // namespace engine
