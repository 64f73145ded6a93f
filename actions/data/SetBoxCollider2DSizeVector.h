#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Sets the box collider's size and offset, each when given.
class SetBoxCollider2DSizeVector final : public engine::Action {
 public:
  engine::OwnerObject gameObject1;
  engine::Vec2Param size = engine::Vec2Param::None();
  engine::Vec2Param offset = engine::Vec2Param::None();

  void Reset() override;
  void OnEnter() override;
};
