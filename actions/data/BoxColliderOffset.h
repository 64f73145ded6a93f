/*
 * Declares an action that reads a box collider's offset through Compute, once or on every frame.
 */
#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// The offset of the object's box collider.
class BoxColliderOffset final : public engine::Action {
 public:
  engine::OwnerObject gameObject1;
  engine::Vec2Param offsetVector2;
  engine::FloatParam offsetX;
  engine::FloatParam offsetY;
  // When false, OnEnter finishes the action after the first read.
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Compute();
};
