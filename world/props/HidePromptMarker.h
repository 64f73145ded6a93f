#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Hides the prompt marker held in `storedObject` and lets go of it.
class HidePromptMarker final : public engine::Action {
 public:
  engine::ObjectParam storedObject;

  void Reset() override;
  void OnEnter() override;
};
