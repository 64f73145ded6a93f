#pragma once

#include "engine/core/Transform.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// The object's x and y: its world position in world space, its local position in self space.
class GetPosition2D final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::Vec2Param vector;
  engine::FloatParam x;
  engine::FloatParam y;
  engine::Space space = engine::Space::World;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Compute();
};
