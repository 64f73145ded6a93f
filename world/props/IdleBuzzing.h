#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Body2D;
}

// Keeps a flying body hovering about its start point with random pushes.
class IdleBuzzing final : public engine::Component {
 public:
  // From the configured acceleration to the velocity change of one physics step.
  static constexpr float InspectorAccelerationConstant = 2000.0f;

  float waitMin = 0.75f;
  float waitMax = 1.0f;
  float speedMax = 1.75f;
  float accelerationMax = 15.0f;
  float roamingRange = 1.0f;
  float dampener = 1.125f;

  engine::Vec2 Acceleration() const noexcept { return acceleration2D; }
  float WaitTimer() const noexcept { return waitTimer; }

  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  REFLECT_FRIEND;

  void Buzz(float dt);

  engine::Ref<engine::Body2D> body;
  engine::Vec2 start2D;
  engine::Vec2 acceleration2D;
  float waitTimer = 0.0f;
};
