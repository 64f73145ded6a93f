/*
 * Keeps an action's bindings and turns their readings into its value and pressed state. Both
 * AddBinding and AddDefaultBinding end in InsertBinding, which refuses nulls and duplicates and
 * ties the binding to this action. Each Update takes the strongest binding on the set's active
 * device, applies the dead zones and keeps the previous result for the edge queries. Once owner_
 * is null, Update and ListenForBinding do nothing.
 */
#include "engine/input/InputAction.h"

#include <algorithm>

#include "engine/input/ActionSet.h"
#include "engine/input/DeviceBindingSource.h"
#include "engine/input/InputDevice.h"
#include "engine/input/KeyBindingSource.h"
#include "engine/input/MouseBindingSource.h"

namespace engine {

namespace {

using List = std::vector<std::shared_ptr<BindingSource>>;

bool Contains(const List& list, const BindingSource& binding) {
  return std::any_of(list.begin(), list.end(), [&binding](const auto& b) { return b->Equals(binding); });
}

}  // namespace

InputAction::InputAction(ActionSet& owner, std::string name) : owner_(&owner), name_(std::move(name)) {}

void InputAction::AddDefaultBinding(std::shared_ptr<BindingSource> binding) {
  if (!binding) return;
  // Defaults and regular bindings share the same object, not copies of it. The default is recorded
  // even when an equal regular binding makes the AddBinding below refuse it.
  if (!Contains(defaults_, *binding)) defaults_.push_back(binding);
  AddBinding(std::move(binding));
}

void InputAction::AddDefaultBinding(InputKey key) { AddDefaultBinding(KeyBindingSource::Make({key})); }
void InputAction::AddDefaultBinding(InputControlType control) {
  AddDefaultBinding(DeviceBindingSource::Make(control));
}
void InputAction::AddDefaultBinding(InputMouse button) { AddDefaultBinding(MouseBindingSource::Make(button)); }

bool InputAction::AddBinding(std::shared_ptr<BindingSource> binding) {
  return InsertBinding(bindings_.size(), std::move(binding));
}

bool InputAction::AddBinding(InputKey key) { return AddBinding(KeyBindingSource::Make({key})); }
bool InputAction::AddBinding(InputControlType control) { return AddBinding(DeviceBindingSource::Make(control)); }
bool InputAction::AddBinding(InputMouse button) { return AddBinding(MouseBindingSource::Make(button)); }

bool InputAction::InsertBinding(std::size_t index, std::shared_ptr<BindingSource> binding) {
  if (!binding || Contains(bindings_, *binding)) return false;
  // Done only after the checks, so a refused binding keeps whatever action it was bound to.
  binding->SetBoundTo(this);
  bindings_.insert(bindings_.begin() + static_cast<std::ptrdiff_t>(std::min(index, bindings_.size())),
                   std::move(binding));
  return true;
}

bool InputAction::RemoveBinding(const BindingSource& binding) {
  auto it = std::find_if(bindings_.begin(), bindings_.end(), [&binding](const auto& b) { return b->Equals(binding); });
  if (it == bindings_.end()) return false;
  // Without this, ActiveBinding would go on reporting the removed binding until the next Update.
  if (activeBinding_ == *it) activeBinding_.reset();
  bindings_.erase(it);
  return true;
}

void InputAction::ClearBindings() {
  bindings_.clear();
  activeBinding_.reset();
}

void InputAction::ResetBindings() {
  bindings_ = defaults_;
  // Needed again because a default object may have been bound to another action since it was added
  // here.
  for (const auto& b : bindings_) b->SetBoundTo(this);
  activeBinding_.reset();
}

bool InputAction::HasBinding(const BindingSource& binding) const { return Contains(bindings_, binding); }

void InputAction::Update() {
  if (owner_ == nullptr) return;
  InputDevice& device = owner_->ActiveDevice();
  float best = 0.0f;
  std::shared_ptr<BindingSource> source;
  for (const auto& b : bindings_) {
    const float v = b->GetValue(device);
    // Strictly greater, from a start of 0: a tie goes to the earlier binding, and with no positive
    // reading there is no source.
    if (v > best) {
      best = v;
      source = b;
    }
  }
  // Must run before value_ and pressed_ are recomputed, as WasPressed, WasReleased and HasChanged
  // compare the two updates.
  lastValue_ = value_;
  lastPressed_ = pressed_;
  raw_ = best;
  if (!(best > lowerDeadZone)) {
    value_ = 0.0f;
  } else {
    const float span = upperDeadZone - lowerDeadZone;
    // Stretches the range between the dead zones to 0..1: with 0.2 and 0.8, a raw 0.5 gives 0.3 /
    // 0.6 = 0.5, and 0.9 is capped at 1. Zones that meet or cross give a plain 1 above the lower
    // one, with no division by zero.
    value_ = span > 0.0f ? std::min(1.0f, (best - lowerDeadZone) / span) : 1.0f;
  }
  pressed_ = value_ > stateThreshold;
  activeBinding_ = source;
  // A steady hold or a fall to 0 is not reported to the set; only a changed value above 0 is.
  if (source && value_ > 0.0f && value_ != lastValue_) owner_->NoteInput(*source);
}

void InputAction::ListenForBinding(BindingListenOptions options) {
  if (owner_ == nullptr) return;
  for (InputAction* other : owner_->Actions()) {
    if (other != this) other->StopListening();
  }
  listenOptions_ = std::move(options);
  listening_ = true;
}

void InputAction::StopListening() { listening_ = false; }

}  // namespace engine
