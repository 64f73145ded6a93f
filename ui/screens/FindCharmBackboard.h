#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Finds, under `Parent` (itself and its active descendants), the first charm backboard of charm
// `CharmId` and stores its object, its name and the number its name ends in (after a three-letter
// prefix) on entry, then finishes. Nothing is stored when none matches, or when that name does
// not end in a number (logged).
class FindCharmBackboard final : public engine::Action {
 public:
  engine::OwnerObject Parent;
  engine::IntParam CharmId;
  engine::ObjectParam FoundObj;
  engine::StringParam FoundName;
  engine::IntParam FoundNum;

  void Reset() override;
  void OnEnter() override;
};
