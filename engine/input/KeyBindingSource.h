#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/input/BindingSource.h"
#include "engine/input/InputKey.h"

namespace engine {

// A combination of 0..n keys, on while all of them are held; an empty combination never is.
// Two combinations are equal when they hold the same keys in any order.
class KeyBindingSource final : public BindingSource {
 public:
  KeyBindingSource() = default;
  explicit KeyBindingSource(std::vector<InputKey> keys);
  static std::shared_ptr<KeyBindingSource> Make(std::initializer_list<InputKey> keys) {
    return std::make_shared<KeyBindingSource>(std::vector<InputKey>(keys));
  }

  const std::vector<InputKey>& Keys() const { return keys_; }

  float GetValue(InputDevice& device) const override;
  bool Equals(const BindingSource& other) const override;
  // Key names joined with " + "; "None" for an empty combination.
  std::string Name() const override;
  std::string DeviceName() const override { return "Keyboard"; }
  DeviceClass GetDeviceClass() const override { return DeviceClass::Keyboard; }
  DeviceStyle GetDeviceStyle() const override { return DeviceStyle::Unknown; }
  BindingSourceType Type() const override { return BindingSourceType::KeyBindingSource; }
  std::string KindName() const override { return "KeyBindingSource"; }
  void Save(BinaryWriter& writer) const override;
  [[nodiscard]] bool Load(BinaryReader& reader, int dataFormatVersion) override;

 private:
  std::vector<InputKey> keys_;
};

}  // namespace engine
