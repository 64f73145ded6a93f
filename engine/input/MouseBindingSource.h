/*
 * Declares the binding source for a single mouse button, which is its only state. The value is
 * polled through GetValue, while Save and Load carry the button as an integer.
 */
#pragma once

#include <memory>

#include "engine/input/BindingSource.h"
#include "engine/input/InputMouse.h"

namespace engine {

// A mouse button, on while held.
class MouseBindingSource final : public BindingSource {
 public:
  // Starts with None, so an object can be created first and filled by Load.
  MouseBindingSource() = default;
  explicit MouseBindingSource(InputMouse button) : button_(button) {}
  static std::shared_ptr<MouseBindingSource> Make(InputMouse button) {
    return std::make_shared<MouseBindingSource>(button);
  }

  InputMouse Button() const { return button_; }

  float GetValue(InputDevice& device) const override;
  // True only for another MouseBindingSource with the same button.
  bool Equals(const BindingSource& other) const override;
  std::string Name() const override { return InputMouseName(button_); }
  std::string DeviceName() const override { return "Mouse"; }
  DeviceClass GetDeviceClass() const override { return DeviceClass::Mouse; }
  DeviceStyle GetDeviceStyle() const override { return DeviceStyle::Unknown; }
  BindingSourceType Type() const override { return BindingSourceType::MouseBindingSource; }
  std::string KindName() const override { return "MouseBindingSource"; }
  void Save(BinaryWriter& writer) const override;
  // The result must be checked: on false the earlier button is still in place.
  [[nodiscard]] bool Load(BinaryReader& reader, int dataFormatVersion) override;

 private:
  InputMouse button_ = InputMouse::None;
};

}  // namespace engine
