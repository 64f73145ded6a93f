#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// ShakePosition with an optional cap on updates per second of unscaled time and, for camera
// shakes, the strength scaled by the player's camera-shake setting (none when it is off).
class ShakePositionV2 final : public engine::Action {
 public:
  engine::OwnerObject Target;
  engine::Vec3Param Extents;
  engine::FloatParam Duration{1.0f};
  engine::BoolParam IsLooping{false};
  engine::EventRef StopEvent;
  engine::FloatParam FpsLimit;
  engine::BoolParam IsCameraShake;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;
  void OnExit() override;

 private:
  void Step();
  void Stop();

  float timer = 0.0f;
  engine::Ref<engine::Transform> target;
  engine::Vec3 startingWorldPosition;
  double nextUpdateTime = 0.0;  // carried over between stays in the state
};
