#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Limits how far the object may move in one frame: each frame its x and y are pulled back to
// within xConstrain and yConstrain of where they were the frame before. Never finishes.
class ConstrainMovement final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam xConstrain{0.0f};
  engine::FloatParam yConstrain{0.0f};

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  engine::ObjectParam target;
  float xPrev = 0.0f;
  float yPrev = 0.0f;
};
