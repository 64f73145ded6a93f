#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/DeviceStyle.h"

namespace engine {

class BinaryReader;
class BinaryWriter;
class InputAction;
class InputDevice;

// Kinds of input a binding reads; the numbers are stored interface.
enum class BindingSourceType : int {
  None = 0,
  DeviceBindingSource = 1,
  KeyBindingSource = 2,
  MouseBindingSource = 3,
  UnknownDeviceBindingSource = 4,
};

std::string BindingSourceTypeName(BindingSourceType type);

// One binding of an action: a key combination, a mouse button, a controller control, or a
// kind the game adds. Sources are shared: an action keeps them by shared_ptr and tells them
// which action they are bound to (the last one they were added to).
class BindingSource {
 public:
  virtual ~BindingSource() = default;

  // In [0, 1]; `device` is the device the bound action reads.
  virtual float GetValue(InputDevice& device) const = 0;
  virtual bool GetState(InputDevice& device) const { return GetValue(device) > 0.0f; }
  virtual bool Equals(const BindingSource& other) const = 0;
  // The text shown for the binding ("Z", "Shift + A", "LeftButton", "Action1").
  virtual std::string Name() const = 0;
  virtual std::string DeviceName() const;
  virtual DeviceClass GetDeviceClass() const;
  virtual DeviceStyle GetDeviceStyle() const;
  virtual BindingSourceType Type() const = 0;
  // The name saved files use to make the source again ("KeyBindingSource").
  virtual std::string KindName() const = 0;
  virtual void Save(BinaryWriter& writer) const = 0;
  // False (and nothing changed) when the data is cut short or malformed.
  [[nodiscard]] virtual bool Load(BinaryReader& reader, int dataFormatVersion) = 0;

  // None while not added to any action.
  InputAction* BoundTo() const { return boundTo_; }
  void SetBoundTo(InputAction* action) { boundTo_ = action; }

  // Saves kind name, device name, device class, device style and the source's own data.
  static void Write(BinaryWriter& writer, const BindingSource& source);
  struct Record {
    std::shared_ptr<BindingSource> source;
    std::string deviceName;
    DeviceClass deviceClass = DeviceClass::Unknown;
    DeviceStyle deviceStyle = DeviceStyle::Unknown;
  };
  // Null source (and one error logged) for an unknown kind or cut-short data.
  [[nodiscard]] static Record Read(BinaryReader& reader, int dataFormatVersion);
  // Kinds the game adds register a maker under their KindName; the three stock kinds are
  // always known.
  static void RegisterKind(std::string kindName, std::function<std::shared_ptr<BindingSource>()> make);

 private:
  InputAction* boundTo_ = nullptr;
};

}  // namespace engine
