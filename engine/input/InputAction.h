#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/BindingListenOptions.h"
#include "engine/input/BindingSource.h"
#include "engine/input/InputControlType.h"
#include "engine/input/InputKey.h"
#include "engine/input/InputMouse.h"

namespace engine {

class ActionSet;

// A named action of an action set, owned by the set (made by ActionSet::CreateAction).
// RawValue is the largest value of its bindings at the last input update; Value is RawValue
// through the action's dead zones; the action is pressed while Value exceeds stateThreshold.
// Bindings come in two layers: default bindings, which Reset restores, and the regular
// bindings the action reads (every default binding is also a regular one when added).
// Hold a weak_ptr (weak_from_this) to notice the set's destruction.
class InputAction final : public std::enable_shared_from_this<InputAction> {
 public:
  InputAction(ActionSet& owner, std::string name);

  const std::string& Name() const { return name_; }
  ActionSet& Owner() const { return *owner_; }

  float stateThreshold = 0.0f;
  float lowerDeadZone = 0.0f;
  float upperDeadZone = 1.0f;

  float Value() const { return value_; }
  float RawValue() const { return raw_; }
  bool IsPressed() const { return pressed_; }
  bool WasPressed() const { return pressed_ && !lastPressed_; }
  bool WasReleased() const { return !pressed_ && lastPressed_; }
  bool HasChanged() const { return value_ != lastValue_; }

  const std::vector<std::shared_ptr<BindingSource>>& Bindings() const { return bindings_; }
  const std::vector<std::shared_ptr<BindingSource>>& DefaultBindings() const { return defaults_; }

  // Adds to the defaults unless an equal default is there, and to the regular bindings unless
  // an equal one is there. Defaults therefore accumulate until the set is rebuilt.
  void AddDefaultBinding(std::shared_ptr<BindingSource> binding);
  void AddDefaultBinding(InputKey key);
  void AddDefaultBinding(InputControlType control);
  void AddDefaultBinding(InputMouse button);
  // False (nothing added) for a null binding or one equal to a present binding.
  bool AddBinding(std::shared_ptr<BindingSource> binding);
  bool AddBinding(InputKey key);
  bool AddBinding(InputControlType control);
  bool AddBinding(InputMouse button);
  // Inserts at `index` (clamped); false for a null or present binding.
  bool InsertBinding(std::size_t index, std::shared_ptr<BindingSource> binding);
  // Removes the regular binding equal to `binding`; the defaults keep theirs.
  bool RemoveBinding(const BindingSource& binding);
  void ClearBindings();
  // Back to the default bindings only, in the order they were first added.
  void ResetBindings();
  bool HasBinding(const BindingSource& binding) const;

  // Waits for the next key, mouse button or control (as the options allow) from the next
  // input update on. Another listening action of the same set stops listening.
  void ListenForBinding(BindingListenOptions options);
  void StopListening();
  bool IsListening() const { return listening_; }
  const BindingListenOptions& ListenOptions() const { return listenOptions_; }

  // The binding that gave RawValue at the last update; null when the value is 0.
  const BindingSource* ActiveBinding() const { return activeBinding_.get(); }

  // Package internals.
  void Update();
  void ProcessListening();
  void Orphan() { owner_ = nullptr; }

 private:
  ActionSet* owner_;
  std::string name_;
  float value_ = 0.0f;
  float raw_ = 0.0f;
  float lastValue_ = 0.0f;
  bool pressed_ = false;
  bool lastPressed_ = false;
  std::vector<std::shared_ptr<BindingSource>> bindings_;
  std::vector<std::shared_ptr<BindingSource>> defaults_;
  std::shared_ptr<BindingSource> activeBinding_;
  bool listening_ = false;
  BindingListenOptions listenOptions_;
};

}  // namespace engine
