#pragma once

#include <string>
#include <vector>

#include "engine/reflect/CopyFields.h"
#include "engine/ui/UiPersistentListener.h"

namespace engine {

// The persistent half of UiEvent and UiEventOf: listeners bound by method name and invoked
// through the type registry. A listener whose target is gone is skipped; a method that cannot
// be found or does not take the argument logs one warning per call; an exception from a method
// is logged and the next listener still runs.
class UiEventBase {
 public:
  void AddPersistentListener(UiPersistentListener listener) { persistent_.push_back(std::move(listener)); }
  std::vector<UiPersistentListener>& PersistentListeners() noexcept { return persistent_; }
  const std::vector<UiPersistentListener>& PersistentListeners() const noexcept { return persistent_; }
  int PersistentCount() const noexcept { return int(persistent_.size()); }
  // Replaces the persistent listeners with copies of `source`'s, targets and object arguments
  // through `remap` (a copied tree's buttons call into the copy). Code listeners stay.
  void CopyPersistentFrom(const UiEventBase& source, const RefRemap& remap);
  // The method name of persistent listener `index`; empty outside the list.
  std::string PersistentMethodName(int index) const;

 protected:
  // `eventArgument` is what the event raised with (null for an event without one).
  void InvokePersistent(const Variant* eventArgument) const;

 private:
  std::vector<UiPersistentListener> persistent_;
};

}  // namespace engine
