/*
 * Hands the presence flag back as the result and, for a missing reference, logs an error against
 * the owner the first time that name comes up.
 */
#include "combat/RequiredReferences.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

bool RequiredReferences::Check(bool present, const engine::Component& owner, std::string_view name) {
  if (present) return true;
  if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return false;
  // Stores its own copy of the text, so the caller's view need not outlive the call.
  reported_.emplace_back(name);
  engine::Log::Error(engine::Format("{0} on \"{1}\" has no {2}; what needs it is skipped", owner.TypeName(),
                                    owner.Object().name, name),
                     &owner);
  return false;
}
