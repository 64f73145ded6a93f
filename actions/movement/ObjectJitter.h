#pragma once

#include "engine/core/Vec3.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Each physics step puts the object at a random point of the box ±(x, y, z) around where it
// stood on entry, or with `allowMovement` nudges it by such an offset along its own axes so it
// wanders. Never finishes and never puts the object back.
class ObjectJitter final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam x = engine::FloatParam::None();
  engine::FloatParam y = engine::FloatParam::None();
  engine::FloatParam z = engine::FloatParam::None();
  engine::BoolParam allowMovement;

  void Reset() override;
  void OnPreprocess() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  float startX = 0.0f;
  float startY = 0.0f;
  float startZ = 0.0f;
  engine::ObjectParam target;
};
