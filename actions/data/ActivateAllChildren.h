#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Activates, or with `activate` false deactivates, every direct child of the object.
class ActivateAllChildren final : public engine::Action {
 public:
  engine::ObjectParam gameObject;
  bool activate = false;

  void Reset() override;
  void OnEnter() override;
};
