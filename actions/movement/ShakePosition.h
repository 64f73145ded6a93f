#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Shakes the object around where it stood on entry, within `extents`, fading to nothing over
// `duration` (or at full strength while `isLooping`), then puts it back and sends `stopEvent`.
class ShakePosition final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::Vec3Param extents;
  engine::FloatParam duration{1.0f};
  engine::BoolParam isLooping{false};
  engine::EventRef stopEvent;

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
};
