/*
 * Maps one mouse button to an on/off value, compares it with other sources, and saves and loads
 * it.
 */
#include "engine/input/MouseBindingSource.h"

#include "engine/core/BinaryReader.h"
#include "engine/core/BinaryWriter.h"
#include "engine/input/RawInput.h"

namespace engine {

float MouseBindingSource::GetValue(InputDevice&) const {
  // The device is ignored; a negative index reads 0.
  const int button = DirectMouseButtonOf(button_);
  return button >= 0 && RawInput::MouseButton(button) ? 1.0f : 0.0f;
}

bool MouseBindingSource::Equals(const BindingSource& other) const {
  const auto* o = dynamic_cast<const MouseBindingSource*>(&other);
  return o != nullptr && o->button_ == button_;
}

void MouseBindingSource::Save(BinaryWriter& writer) const {
  writer.WriteInt32(static_cast<std::int32_t>(button_));
}

bool MouseBindingSource::Load(BinaryReader& reader, int) {
  auto button = reader.ReadInt32();
  // Checked before the cast, so a failed read or an out-of-range number leaves button_ unchanged.
  if (!button || *button < 0 || *button >= static_cast<std::int32_t>(InputMouse::Count)) return false;
  button_ = static_cast<InputMouse>(*button);
  return true;
}

}  // namespace engine
