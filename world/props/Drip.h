#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class StateAnimator;
class Transform;
}  // namespace engine

// A ceiling drip: now and then swaps its idle sprite for the drip sprite and lets a pooled
// drop fall from the spawn point.
class Drip final : public engine::Component {
 public:
  float minWaitTime = 1.0f;
  float maxWaitTime = 7.0f;
  engine::Ref<engine::SceneObject> idleSprite;
  engine::Ref<engine::SceneObject> dripSprite;
  engine::Ref<engine::Transform> dripSpawnPoint;
  float dripDelay = 0.6f;
  engine::Ref<engine::SceneObject> dripPrefab;

  void OnCreate() override;
  void OnStart() override;

 private:
  REFLECT_FRIEND;

  engine::Routine Loop();
  engine::Routine Drop();

  engine::Ref<engine::StateAnimator> dripAnimator;
};
