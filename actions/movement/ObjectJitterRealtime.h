#pragma once

#include "engine/core/Vec3.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// The jitter of ObjectJitter, driven by the frame at most once per 0.02 s of unscaled time,
// so it goes on while the game clock is stopped.
class ObjectJitterRealtime final : public engine::Action {
 public:
  static constexpr float updateTime = 0.02f;

  engine::OwnerObject gameObject;
  engine::FloatParam x = engine::FloatParam::None();
  engine::FloatParam y = engine::FloatParam::None();
  engine::FloatParam z = engine::FloatParam::None();
  engine::BoolParam allowMovement;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  engine::Vec3 start;
  float timeLeft = 0.0f;  // carried over between stays in the state
  engine::ObjectParam target;
};
