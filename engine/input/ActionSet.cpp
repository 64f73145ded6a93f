/*
 * Keeps a registry of the live action sets and drives them at each input update. The constructor
 * enters a set and Destroy takes it out, so the free functions here reach the sets without owning
 * them. A set holds each action twice, as a shared_ptr for ownership and handles and as a raw
 * pointer for the lists callers see, and the two must change together. An update refreshes the
 * actions first, then the two-axis actions built from them, then serves listening.
 */
#include "engine/input/ActionSet.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/DeviceManager.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputInternal.h"
#include "engine/input/TwoAxisAction.h"

namespace engine {

namespace {

// Built on first use, so a set constructed during static initialization already finds it. The
// order of entry is the order of updates.
std::vector<ActionSet*>& Live() {
  static std::vector<ActionSet*> sets;
  return sets;
}

}  // namespace

namespace input_detail {

void ResetActionSets() {
  // Sets belong to the code that made them and may span an engine restart; only listening,
  // which waits on devices of the old run, ends.
  for (ActionSet* set : Live()) {
    for (InputAction* action : set->Actions()) action->StopListening();
  }
}

void UpdateActionSets() {
  const float dt = Time::UnscaledDelta();
  // Walks a copy, since a callback may create or destroy sets. The lookup compares addresses
  // before anything is dereferenced, so a set destroyed by an earlier one is skipped.
  for (ActionSet* set : std::vector<ActionSet*>(Live())) {
    if (std::find(Live().begin(), Live().end(), set) != Live().end()) set->Update(dt);
  }
}

void NoteDeviceDetached(InputDevice& device) {
  for (ActionSet* set : Live()) {
    for (InputAction* action : set->Actions()) {
      // Each listening action is named, whichever device its set reads, and it goes on listening.
      if (action->IsListening()) {
        Log::Warning(Format("Device {0} was detached while {1} listens for a binding; its controls no longer count",
                            device.Name(), action->Name()));
      }
    }
  }
}

}  // namespace input_detail

ActionSet::ActionSet() { Live().push_back(this); }

ActionSet::~ActionSet() { Destroy(); }

InputAction& ActionSet::CreateAction(std::string name) {
  actions_.push_back(std::make_shared<InputAction>(*this, std::move(name)));
  actionList_.push_back(actions_.back().get());
  return *actions_.back();
}

TwoAxisAction& ActionSet::CreateTwoAxisAction(InputAction& negativeX, InputAction& positiveX,
                                              InputAction& negativeY, InputAction& positiveY) {
  twoAxis_.push_back(std::make_shared<TwoAxisAction>(negativeX, positiveX, negativeY, positiveY));
  twoAxisList_.push_back(twoAxis_.back().get());
  return *twoAxis_.back();
}

InputAction* ActionSet::GetAction(std::string_view name) const {
  for (InputAction* action : actionList_) {
    if (action->Name() == name) return action;
  }
  return nullptr;
}

// Finds the owner by address, so an action of another set, or any action after Destroy, gives
// null.
std::shared_ptr<InputAction> ActionSet::Share(const InputAction& action) const {
  for (const auto& a : actions_) {
    if (a.get() == &action) return a;
  }
  return nullptr;
}

std::shared_ptr<TwoAxisAction> ActionSet::Share(const TwoAxisAction& action) const {
  for (const auto& a : twoAxis_) {
    if (a.get() == &action) return a;
  }
  return nullptr;
}

void ActionSet::Reset() {
  for (InputAction* action : actionList_) action->ResetBindings();
}

void ActionSet::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  std::erase(Live(), this);
  // Handles from Share can keep an action alive past this point, so each stops listening and is
  // orphaned before the set drops it.
  for (InputAction* action : actionList_) {
    action->StopListening();
    action->Orphan();
  }
  // The raw lists go before their owners, so neither ever holds a dangling pointer.
  actionList_.clear();
  twoAxisList_.clear();
  twoAxis_.clear();
  actions_.clear();
}

bool ActionSet::HasBinding(const BindingSource& binding) const {
  return std::any_of(actionList_.begin(), actionList_.end(),
                     [&binding](const InputAction* a) { return a->HasBinding(binding); });
}

InputDevice& ActionSet::ActiveDevice() const {
  // A detached device is passed over but `device` is not cleared, so it counts again once
  // attached.
  if (device != nullptr && device->IsAttached()) return *device;
  return DeviceManager::ActiveDevice();
}

void ActionSet::NoteInput(const BindingSource& binding) {
  lastInputType_ = binding.Type();
  lastDeviceClass_ = binding.GetDeviceClass();
  lastDeviceStyle_ = binding.GetDeviceStyle();
  // The binding gives the same type for known and unknown pads, so the unknown kind is worked out
  // here from the device being read.
  if (lastInputType_ == BindingSourceType::DeviceBindingSource && ActiveDevice().IsUnknown()) {
    lastInputType_ = BindingSourceType::UnknownDeviceBindingSource;
  }
}

void ActionSet::Update(float dt) {
  if (!enabled || destroyed_) return;
  for (InputAction* action : actionList_) action->Update();
  for (TwoAxisAction* axis : twoAxisList_) axis->Update(dt);
  // A callback may destroy the set or start another action listening.
  const std::vector<std::shared_ptr<InputAction>> actions = actions_;
  // The copied pointers keep the actions alive when a callback calls Destroy; the flag then ends
  // the loop.
  for (const auto& action : actions) {
    if (destroyed_) break;
    if (action->IsListening()) action->ProcessListening();
  }
}

}  // namespace engine
