#pragma once

#include "actions/movement/BuzzStep.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// The idle hover of a flier: random accelerations inside a square of half-size
// `roamingRange` around the position at entry, a soft bounce back when the body leaves it
// moving outward, and a new draw after a random wait. Never finishes.
class IdleBuzz final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam waitMin{0.0f};
  engine::FloatParam waitMax{0.0f};
  engine::FloatParam speedMax;
  engine::FloatParam accelerationMax{0.0f};
  engine::FloatParam roamingRange;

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
