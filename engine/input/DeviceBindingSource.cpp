/*
 * Reads one control of the device it is handed and stores that control as a number.
 */
#include "engine/input/DeviceBindingSource.h"

#include "engine/core/BinaryReader.h"
#include "engine/core/BinaryWriter.h"
#include "engine/input/InputDevice.h"

namespace engine {

float DeviceBindingSource::GetValue(InputDevice& device) const {
  return device.GetControl(control_).Value();
}

bool DeviceBindingSource::Equals(const BindingSource& other) const {
  // The cast makes any other kind of source unequal.
  const auto* o = dynamic_cast<const DeviceBindingSource*>(&other);
  return o != nullptr && o->control_ == control_;
}

void DeviceBindingSource::Save(BinaryWriter& writer) const {
  writer.WriteInt32(static_cast<std::int32_t>(control_));
}

bool DeviceBindingSource::Load(BinaryReader& reader, int) {
  auto control = reader.ReadInt32();
  if (!control) return false;
  const auto type = static_cast<InputControlType>(*control);
  // The number goes to ParseControlType as decimal text, except None, which is accepted directly.
  // A refusal returns before control_ is touched.
  if (type != InputControlType::None && !ParseControlType(std::to_string(*control))) return false;
  control_ = type;
  return true;
}

}  // namespace engine
