#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"

// Rides on a loose body (a corpse, a falling piece) and carries it along x while a conveyor
// says so. The conveyors only write the speeds; this component moves its object.
class ConveyorMovement final : public engine::Component {
 public:
  // Units per second. ySpeed is stored for symmetry with the hero's and never applied.
  float xSpeed = 0.0f;
  float ySpeed = 0.0f;
  bool onConveyor = false;

  void StartConveyorMove(float x, float y);
  void StopConveyorMove();

  // A pooled body that comes back starts off any belt.
  void OnEnable() override;
  void OnLateFrame() override;

 private:
  REFLECT_FRIEND;
};
