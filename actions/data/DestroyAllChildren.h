#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Destroys every direct child of the object at the end of the frame, or with `disable` only
// deactivates them.
class DestroyAllChildren final : public engine::Action {
 public:
  engine::ObjectParam gameObject;
  engine::BoolParam disable{false};

  void Reset() override;
  void OnEnter() override;
};
