#pragma once

#include "engine/core/Vec3.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Each physics step puts the object at a random point of the box ±(x, y, z) around its local
// position at entry, so a jittering child stays with its moving parent. Never finishes.
class ObjectJitterLocal final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam x = engine::FloatParam::None();
  engine::FloatParam y = engine::FloatParam::None();
  engine::FloatParam z = engine::FloatParam::None();

  void Reset() override;
  void OnPreprocess() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  engine::Vec3 localStart;
  engine::ObjectParam target;
};
