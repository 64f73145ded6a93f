#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// The object's size: its renderer's world box with `global`, else its mesh's own box.
class Bounds final : public engine::Action {
 public:
  engine::OwnerObject gameObject1;
  engine::Vec3Param scale;
  bool global = false;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Compute();
};
