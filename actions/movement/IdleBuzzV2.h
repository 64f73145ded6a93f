#pragma once

#include "actions/movement/BuzzStep.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// IdleBuzz with separate x and y ranges, centred on `manualStartPos` when it is not none.
class IdleBuzzV2 final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam waitMin{0.0f};
  engine::FloatParam waitMax{0.0f};
  engine::FloatParam speedMax;
  engine::FloatParam accelerationMax{0.0f};
  engine::FloatParam roamingRangeX{0.0f};
  engine::FloatParam roamingRangeY{0.0f};
  engine::Vec3Param manualStartPos = engine::Vec3Param::None();

  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void Step();

  engine::ObjectParam target;  // the resolved owner
  // The centre is taken on every entry; acceleration and wait carry over between stays.
  movement::BuzzState buzz;
};
