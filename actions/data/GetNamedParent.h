#pragma once

#include <string>

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// The nearest ancestor (never the object itself) named `parentName` and, when a tag is given,
// carrying it; empty when none matches.
class GetNamedParent final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::StringParam parentName{std::string()};
  engine::StringParam withTag;
  engine::ObjectParam storeResult;

  void Reset() override;
  void OnEnter() override;
  std::string ErrorCheck() override;
};
