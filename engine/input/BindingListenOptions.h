#pragma once

#include <functional>

#include "engine/input/BindingSource.h"

namespace engine {

class InputAction;

enum class BindingSourceRejectionType : int {
  None = 0,
  DuplicateBindingOnAction = 1,     // the action already has it
  DuplicateBindingOnActionSet = 2,  // another action of the set has it
};

std::string BindingSourceRejectionTypeName(BindingSourceRejectionType type);

// What a listening action takes as its next binding and whom it tells.
struct BindingListenOptions {
  bool includeKeys = true;
  // Off: a modifier alone is no candidate; held modifiers join the next key's combination.
  bool includeModifiersAsFirstClassKeys = false;
  bool includeControllers = true;
  bool includeUnknownControllers = false;
  // Every control of this package is a standard one; kept for callers that set it.
  bool includeNonStandardControls = false;
  bool includeMouseButtons = false;
  // 0: no limit. Otherwise a new binding replaces (in place) the action's oldest binding of
  // the same kind once the limit is reached.
  int maxAllowedBindingsPerType = 0;
  bool allowDuplicateBindingsPerSet = false;
  // Take the binding away from every other action of the set first.
  bool unsetDuplicateBindingsOnSet = false;

  // Return false to refuse the candidate; listening goes on unless the callback stops it.
  std::function<bool(InputAction&, const BindingSource&)> onBindingFound;
  // After the binding was added; listening has already ended.
  std::function<void(InputAction&, const BindingSource&)> onBindingAdded;
  // The package refused the candidate; listening goes on.
  std::function<void(InputAction&, const BindingSource&, BindingSourceRejectionType)> onBindingRejected;
};

}  // namespace engine
