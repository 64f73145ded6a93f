/*
 * Turns the next input a listening action sees into a new binding. ProcessListening asks the key,
 * mouse and controller scans in that order and takes the first candidate, then passes it through
 * the caller's filter, the duplicate rules and the limit per type before inserting it. A refused
 * candidate leaves the action listening, so a later input can still be taken; a candidate that
 * gets as far as insertion ends the listening.
 */
#include "engine/input/InputAction.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/input/ActionSet.h"
#include "engine/input/DeviceBindingSource.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputDevice.h"
#include "engine/input/KeyBindingSource.h"
#include "engine/input/MouseBindingSource.h"
#include "engine/input/RawInput.h"

namespace engine {

namespace {

// An InputKey may stand for several direct keys. It went down only if one of them was pressed now
// and none was already held, so pressing the second of two while the first stays down gives false.
bool WentDown(InputKey key) {
  const auto direct = DirectKeysOf(key);
  bool pressed = false;
  bool heldBefore = false;
  for (Key k : direct) {
    pressed = pressed || RawInput::Pressed(k);
    heldBefore = heldBefore || (RawInput::Held(k) && !RawInput::Pressed(k));
  }
  return pressed && !heldBefore;
}

bool IsHeld(InputKey key) {
  const auto direct = DirectKeysOf(key);
  return std::any_of(direct.begin(), direct.end(), [](Key k) { return RawInput::Held(k); });
}

std::shared_ptr<BindingSource> KeyCandidate(const BindingListenOptions& o) {
  constexpr InputKey Generic[] = {InputKey::Shift, InputKey::Alt, InputKey::Command, InputKey::Control};
  constexpr InputKey Sided[] = {InputKey::LeftShift,   InputKey::LeftAlt,   InputKey::LeftCommand,
                                InputKey::LeftControl, InputKey::RightShift, InputKey::RightAlt,
                                InputKey::RightCommand, InputKey::RightControl};
  // A modifier can be bound alone only with this option, and is then looked for before the
  // ordinary keys.
  if (o.includeModifiersAsFirstClassKeys) {
    for (InputKey k : Sided) {
      if (WentDown(k)) return KeyBindingSource::Make({k});
    }
  }
  // The scan starts just past RightControl, so the order of InputKey decides which keys count as
  // ordinary here; a key placed before it is not found by this loop.
  for (int i = static_cast<int>(InputKey::RightControl) + 1; i < static_cast<int>(InputKey::Count); ++i) {
    const auto key = static_cast<InputKey>(i);
    if (!WentDown(key)) continue;
    std::vector<InputKey> keys;
    // Held modifiers go first, in the order of Generic, and the pressed key last: Control and
    // Shift held with a letter give Shift, Control, letter. With the option on, the key is bound
    // alone.
    if (!o.includeModifiersAsFirstClassKeys) {
      for (InputKey m : Generic) {
        if (IsHeld(m)) keys.push_back(m);
      }
    }
    keys.push_back(key);
    return std::make_shared<KeyBindingSource>(std::move(keys));
  }
  return nullptr;
}

std::shared_ptr<BindingSource> MouseCandidate() {
  for (int i = 1; i < static_cast<int>(InputMouse::Count); ++i) {
    const auto button = static_cast<InputMouse>(i);
    const int direct = DirectMouseButtonOf(button);
    // A negative number means the entry has no direct mouse button, so it must not reach RawInput.
    if (direct >= 0 && RawInput::MouseButtonDown(direct)) return MouseBindingSource::Make(button);
  }
  return nullptr;
}

std::shared_ptr<BindingSource> ControlCandidate(const BindingListenOptions& o) {
  for (InputDevice* device : DeviceManager::Devices()) {
    // Devices are tried in list order and controls in table order, so of several pressed together
    // the first in that order wins.
    if (device->IsUnknown() && !o.includeUnknownControllers) continue;
    for (InputControlType t : AllControlTypes()) {
      if (device->GetControl(t).WasPressed()) return DeviceBindingSource::Make(t);
    }
  }
  return nullptr;
}

}  // namespace

void InputAction::ProcessListening() {
  if (!listening_ || owner_ == nullptr) return;
  const BindingListenOptions& o = listenOptions_;
  std::shared_ptr<BindingSource> candidate;
  if (o.includeKeys) candidate = KeyCandidate(o);
  if (!candidate && o.includeMouseButtons) candidate = MouseCandidate();
  if (!candidate && o.includeControllers) candidate = ControlCandidate(o);
  if (!candidate) return;

  // Callbacks may stop listening, restart it with other options, or destroy the set: keep
  // this action and the options alive for the rest of the step.
  const std::shared_ptr<InputAction> self = shared_from_this();
  const BindingListenOptions options = o;
  // An empty onBindingFound accepts every candidate; one that returns false drops this candidate
  // and does not itself stop the listening.
  if (options.onBindingFound && !options.onBindingFound(*this, *candidate)) return;
  // The callback may have stopped the listening or orphaned the action, and owner_ is dereferenced
  // below.
  if (!listening_ || owner_ == nullptr) return;

  if (HasBinding(*candidate)) {
    if (options.onBindingRejected) {
      options.onBindingRejected(*this, *candidate, BindingSourceRejectionType::DuplicateBindingOnAction);
    }
    return;
  }
  // Checked first, so it wins over allowDuplicateBindingsPerSet: the other actions give up their
  // equal binding and nothing is rejected.
  if (options.unsetDuplicateBindingsOnSet) {
    for (InputAction* other : owner_->Actions()) {
      if (other != this) other->RemoveBinding(*candidate);
    }
  } else if (!options.allowDuplicateBindingsPerSet && owner_->HasBinding(*candidate)) {
    if (options.onBindingRejected) {
      options.onBindingRejected(*this, *candidate, BindingSourceRejectionType::DuplicateBindingOnActionSet);
    }
    return;
  }

  // Makes room by erasing the earliest bindings of the candidate's type, and puts the new one
  // where the first of them stood. With key, mouse, key and a limit of 1, both keys go, at becomes
  // 0 and the result is new key, mouse. A limit of 0 or less erases nothing and appends.
  std::size_t at = bindings_.size();
  if (options.maxAllowedBindingsPerType > 0) {
    auto sameKind = [&candidate](const auto& b) { return b->Type() == candidate->Type(); };
    while (std::count_if(bindings_.begin(), bindings_.end(), sameKind) >= options.maxAllowedBindingsPerType) {
      auto first = std::find_if(bindings_.begin(), bindings_.end(), sameKind);
      at = std::min(at, static_cast<std::size_t>(first - bindings_.begin()));
      bindings_.erase(first);
    }
    at = std::min(at, bindings_.size());
  }
  InsertBinding(at, candidate);
  // Cleared before the callback, so that onBindingAdded can call ListenForBinding again and have
  // it last.
  listening_ = false;
  if (options.onBindingAdded) options.onBindingAdded(*this, *candidate);
}

}  // namespace engine

namespace engine {

std::string BindingSourceRejectionTypeName(BindingSourceRejectionType type) {
  switch (type) {
    case BindingSourceRejectionType::DuplicateBindingOnAction: return "DuplicateBindingOnAction";
    case BindingSourceRejectionType::DuplicateBindingOnActionSet: return "DuplicateBindingOnActionSet";
    case BindingSourceRejectionType::None: break;
  }
  return "None";
}

}  // namespace engine
