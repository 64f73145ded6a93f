#pragma once

#include "engine/core/Transform.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Moves the object by an offset once, every frame, after every frame or every physics step,
// optionally per second, then keeps its world y inside [yMin, yMax] where those are given.
class TranslateV2 final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::Vec3Param vector;
  engine::FloatParam x = engine::FloatParam::None();
  engine::FloatParam y = engine::FloatParam::None();
  engine::FloatParam z = engine::FloatParam::None();
  engine::Space space = engine::Space::Self;
  bool perSecond = true;
  bool everyFrame = true;
  bool lateUpdate = false;
  bool fixedUpdate = false;
  bool alwaysOnStart = false;
  engine::FloatParam yMin;
  engine::FloatParam yMax;

  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnPhysicsStep() override;

 private:
  void SetFlags();
  void DoTranslate();
};
