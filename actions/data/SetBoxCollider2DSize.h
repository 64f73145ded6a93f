#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Replaces the given parts of the box collider's size and offset, keeping the others.
class SetBoxCollider2DSize final : public engine::Action {
 public:
  engine::OwnerObject gameObject1;
  engine::FloatParam width = engine::FloatParam::None();
  engine::FloatParam height = engine::FloatParam::None();
  engine::FloatParam offsetX = engine::FloatParam::None();
  engine::FloatParam offsetY = engine::FloatParam::None();

  void Reset() override;
  void OnEnter() override;
};
