/*
 * Ties an action to a control by its type alone. The source keeps no device; the reader passes one
 * in, so the same binding works on whichever pad the set is using.
 */
#pragma once

#include <memory>

#include "engine/input/BindingSource.h"
#include "engine/input/InputControlType.h"

namespace engine {

// A control of the device the bound action reads (its set's device, else the active device).
class DeviceBindingSource final : public BindingSource {
 public:
  // Leaves the control at None until Load fills it in.
  DeviceBindingSource() = default;
  explicit DeviceBindingSource(InputControlType control) : control_(control) {}
  static std::shared_ptr<DeviceBindingSource> Make(InputControlType control) {
    return std::make_shared<DeviceBindingSource>(control);
  }

  InputControlType Control() const { return control_; }

  float GetValue(InputDevice& device) const override;
  bool Equals(const BindingSource& other) const override;
  std::string Name() const override { return ControlTypeName(control_); }
  // Returned for unknown devices too; ActionSet::NoteInput makes that distinction.
  BindingSourceType Type() const override { return BindingSourceType::DeviceBindingSource; }
  // Must equal this kind's key in the maker table, or saved bindings cannot be read back.
  std::string KindName() const override { return "DeviceBindingSource"; }
  void Save(BinaryWriter& writer) const override;
  [[nodiscard]] bool Load(BinaryReader& reader, int dataFormatVersion) override;

 private:
  InputControlType control_ = InputControlType::None;
};

}  // namespace engine
