#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

namespace engine {
class Camera;
}

// Eases the owner's camera each frame so that `targetObject` drifts to the middle of the view,
// with a critically damped step of smoothing time `dampTime` that forgets its speed between
// frames. Never finishes.
class SmoothFollowTarget2D final : public engine::Action {
 public:
  engine::OwnerObject gameObject;  // kept for data; the camera is always the owner's
  engine::ObjectParam targetObject;
  float dampTime = 0.1f;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::SceneObject> target;
};
