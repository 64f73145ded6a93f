#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// A diagnostic despite its name: logs one line per component of the object (a component's
// name is its object's name) and removes nothing.
class RemoveAllComponents final : public engine::Action {
 public:
  engine::ObjectParam gameObject;

  void Reset() override;
  void OnEnter() override;
};
