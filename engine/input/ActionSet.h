#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/BindingSource.h"
#include "engine/input/DeviceStyle.h"

namespace engine {

class InputAction;
class InputDevice;
class TwoAxisAction;

// A set of named actions, made and destroyed by code; every live set is updated at each input
// update (after the devices), in creation order. Game sets derive from it and keep the actions
// they create as fields. Not copyable; the set owns its actions.
class ActionSet {
 public:
  ActionSet();
  virtual ~ActionSet();
  ActionSet(const ActionSet&) = delete;
  ActionSet& operator=(const ActionSet&) = delete;

  // Names need not be unique; lookups take the first.
  InputAction& CreateAction(std::string name);
  TwoAxisAction& CreateTwoAxisAction(InputAction& negativeX, InputAction& positiveX, InputAction& negativeY,
                                     InputAction& positiveY);

  // In creation order.
  const std::vector<InputAction*>& Actions() const { return actionList_; }
  const std::vector<TwoAxisAction*>& TwoAxisActions() const { return twoAxisList_; }
  InputAction* GetAction(std::string_view name) const;
  std::shared_ptr<InputAction> Share(const InputAction& action) const;
  std::shared_ptr<TwoAxisAction> Share(const TwoAxisAction& action) const;

  // Every action keeps only its default bindings.
  void Reset();
  // Stops updating and lets go of the actions (weak handles expire). Idempotent.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }
  bool HasBinding(const BindingSource& binding) const;

  bool enabled = true;
  // The device the set's device bindings read; null means the package's active device.
  InputDevice* device = nullptr;
  InputDevice& ActiveDevice() const;

  // The kind and device style of the binding that last changed an action of the set to a
  // non-zero value.
  BindingSourceType LastInputType() const { return lastInputType_; }
  DeviceStyle LastDeviceStyle() const { return lastDeviceStyle_; }
  DeviceClass LastDeviceClass() const { return lastDeviceClass_; }

  // Package internals.
  void Update(float dt);
  void NoteInput(const BindingSource& binding);

 private:
  std::vector<std::shared_ptr<InputAction>> actions_;
  std::vector<InputAction*> actionList_;
  std::vector<std::shared_ptr<TwoAxisAction>> twoAxis_;
  std::vector<TwoAxisAction*> twoAxisList_;
  BindingSourceType lastInputType_ = BindingSourceType::None;
  DeviceStyle lastDeviceStyle_ = DeviceStyle::Unknown;
  DeviceClass lastDeviceClass_ = DeviceClass::Unknown;
  bool destroyed_ = false;
};

}  // namespace engine
